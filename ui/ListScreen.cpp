/*
 * Builds the pieces of a card-list screen and fits them again when the window width changes. The
 * builders read the window and safe area through frame() as they are called, so their placing
 * holds only for that size until layOut runs. Names given while building are the link between the
 * two: layOut finds the band, the title and the top-right button by them. In the same way
 * fillPageDots tags the lit pictures that updateRadio later switches.
 */
#include "ui/ListScreen.hpp"

#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/WidthChange.hpp"
#include "engine/text/Label.hpp"
#include "ui/BackgroundAnim.hpp"
#include "ui/ScrollItem.hpp"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace list_screen {
namespace {

// Names of the nodes layOut treats apart.
constexpr const char* kTopRightName = "list_top_right";
constexpr const char* kTitleName = "list_title";
constexpr const char* kBandName = "list_band";

} // namespace

Frame frame() {
    const Director& director = Director::instance();
    const Rect safe = director.getSafeArea();
    return {director.getWinSize(), safe.origin.x, safe.size.width};
}

Label* makeLabel(const std::string& text, float size, Size box, int outline) {
    Utils* utils = Utils::sharedUtils();
    Label* label =
        utils->createWithTTF(text, utils->languageFont(), size, box, HAlign::Center, VAlign::Center);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setTextColor({255, 255, 255, 255});
    if (outline > 0) {
        label->enableOutline({0, 0, 0, 255}, outline);
    }
    return label;
}

void addBackground(Node* layer) {
    if (BackgroundAnim* background = BackgroundAnim::createBackgroundAnim(8)) {
        layer->addChild(background);
    }
}

MenuItemSprite* makeTopLeftButton(const char* picture, int tag, std::function<void()> action) {
    const Frame f = frame();
    MenuItemSprite* button =
        MenuItemSprite::create(picture, {}, {}, [action = std::move(action)](Node*) { action(); });
    button->setAnchorPoint({0, 1});
    button->setPosition(f.inset + 10, f.win.height - 10);
    button->setTag(tag);
    button->setFocusPriority(-1); // going back is never where the focus starts
    return button;
}

MenuItemSprite* makeTopRightButton(const char* picture, int tag, std::function<void()> action) {
    const Frame f = frame();
    MenuItemSprite* button =
        MenuItemSprite::create(picture, {}, {}, [action = std::move(action)](Node*) { action(); });
    // layOut searches the items of the layer's menus for this name, so the button must sit
    // directly in a Menu that is a direct child of the layer.
    button->setName(kTopRightName);
    button->setAnchorPoint({1, 1});
    button->setPosition(f.win.width - 10 - f.inset, f.win.height - 10);
    button->setTag(tag);
    return button;
}

Label* addTitle(Node* layer, const std::string& text, const Node* button, float narrower) {
    const Frame f = frame();
    const Size b = button->getContentSize();
    // The title is centred, so the button's width comes off on both sides: a window of 1000 and a
    // button of 80 leave 840.
    Label* title = makeLabel(text, 30, {f.win.width - 2 * b.width - narrower, b.height}, 2);
    title->setName(kTitleName);
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(f.win.width / 2, f.win.height - 10);
    layer->addChild(title);
    return title;
}

Sprite* addBand(Node* layer, float y, float height) {
    const Frame f = frame();
    Sprite* band = Sprite::create("band_purple.png");
    band->setName(kBandName);
    band->setAnchorPoint({0, 0});
    band->setPosition(0, y);
    const Size s = band->getContentSize();
    // A picture without a size would divide by zero; the band then stays unscaled.
    if (s.width > 0 && s.height > 0) {
        band->setScale(f.win.width / s.width, height / s.height);
    }
    layer->addChild(band);
    return band;
}

ScrollView* addList(Node* layer, float y, float height) {
    const Frame f = frame();
    ScrollView* list = ScrollView::create({f.safeWidth, height});
    list->setPosition(f.inset, y);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    layer->addChild(list);
    return list;
}

void clearList(ScrollView* list) {
    list->getContainer()->removeAllChildren();
    list->setInnerContainerSize(list->getContentSize());
    list->scrollToLeft();
}

Label* showMessage(ScrollView* list, const std::string& text) {
    const Size s = list->getContentSize();
    Label* message = makeLabel(text, 30, s * 0.8f, 2);
    message->setPosition(s.width / 2, s.height / 2);
    list->getContainer()->addChild(message);
    return message;
}

float hangCard(ScrollView* list, ScrollItem* card, float x, float top) {
    card->setAnchorPoint({0, 1});
    card->setPosition(x, top);
    list->getContainer()->addChild(card);
    // The left anchor makes x + width the card's right edge, and 15 is the gap: a card 300 wide at
    // 10 returns 325.
    return x + card->getContentSize().width + 15;
}

Node* addPageDotsLayer(Node* layer, float y) {
    const Frame f = frame();
    Node* dots = Node::create();
    dots->setContentSize({380, 60});
    dots->setPosition((f.win.width - 380) / 2, y);
    layer->addChild(dots);
    return dots;
}

void fillPageDots(Node* dots, int cards) {
    dots->removeAllChildren();
    // Stopping here also keeps the divisor cards - 1 below above zero.
    if (cards < 3) {
        return;
    }
    for (int j = 0; j < cards; ++j) {
        // The dots spread evenly from 5 to 375 in the 380-wide layer: three cards give 5, 190 and
        // 375.
        const Vec2 at{370.0f / static_cast<float>(cards - 1) * static_cast<float>(j) + 5, 30};
        Sprite* off = Sprite::create("radio_off.png");
        off->setPosition(at);
        dots->addChild(off);
        Sprite* on = Sprite::create("radio_on.png");
        on->setPosition(at);
        on->setVisible(j == 0);
        // Only the lit picture is tagged; added last at the same place, it covers the unlit one
        // while visible.
        dots->addChild(on, 0, j);
    }
}

void updateRadio(Node* dots, float p) {
    // Two pictures stand for one card, so any other child in this node would upset the count.
    const int count = static_cast<int>(dots->getChildrenCount() / 2);
    if (count == 0) {
        return;
    }
    // The scroll range is cut into count equal parts: with four dots, p = 0.5 lights dot 2. p = 1
    // gives 4 and is held at 3; a negative p is held at 0.
    const int lit = std::clamp(static_cast<int>(std::floor(p * static_cast<float>(count))), 0, count - 1);
    for (int j = 0; j < count; ++j) {
        if (Node* on = dots->getChildByTag(j)) {
            on->setVisible(j == lit);
        }
    }
}

void layOut(Node* layer, Size win) {
    // The inset and safe width come from the director but the window width from win, so the
    // director must already hold the new size.
    const Frame f = frame();
    // A menu is held at the left edge because its items are placed in window coordinates measured
    // from there.
    const float dx = followWidth(layer, win.width, [](const Node* child) {
        const bool spans = dynamic_cast<const ScrollView*>(child) || dynamic_cast<const Menu*>(child) ||
                           child->getName() == kBandName;
        return spans ? Hold::LeftEdge : Hold::Auto;
    });
    for (Node* child : layer->getChildren()) {
        if (child->getName() == kBandName && child->getContentSize().width > 0) {
            child->setScaleX(win.width / child->getContentSize().width);
        } else if (auto* list = dynamic_cast<ScrollView*>(child)) {
            list->setPositionX(f.inset);
            list->setContentSize({f.safeWidth, list->getContentSize().height});
        } else if (auto* title = dynamic_cast<Label*>(child); title && title->getName() == kTitleName) {
            // The box is the window width less fixed amounts, so it takes the whole change,
            // counted here as twice dx.
            title->setDimensions({title->getDimensions().width + 2 * dx, title->getDimensions().height});
        } else if (dynamic_cast<Menu*>(child)) {
            for (Node* item : child->getChildren()) {
                if (item->getName() == kTopRightName) {
                    item->setPositionX(win.width - 10 - f.inset);
                }
            }
        }
    }
}

} // namespace list_screen
