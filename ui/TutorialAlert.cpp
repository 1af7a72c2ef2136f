#include "ui/TutorialAlert.hpp"

#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr float kSlideTime = 0.2f;
// Tag of the closing slide, so that a second accepted tap does not start another one.
constexpr int kClosingTag = 1;
constexpr uint8_t kDim = 128;
// The guide's centre from the box's centre.
constexpr float kCharacterOffset = 180;
// Room kept between a bubble beside its lit spot and the spot's edge (the focus ring reaches 13.5
// beyond it), and between the bubble and the window's edge.
constexpr float kRingClearance = 16;
constexpr float kWindowMargin = 6;
// A bubble beside its spot is never drawn smaller than this.
constexpr float kSmallestBubble = 0.6f;
} // namespace

TutorialAlert* TutorialAlert::createTutorialAlert(const std::string& text, const std::string& picture,
                                                  Vec2 point, int side, std::function<void()> callback) {
    auto* alert = autoreleased(new TutorialAlert());
    alert->callback_ = std::move(callback);
    alert->point_ = {std::floor(point.x), std::floor(point.y)};
    alert->build(text, picture, side);
    return alert;
}

void TutorialAlert::layoutForSize(Size) {
    if (!open_ || container_->getActionByTag(kClosingTag)) {
        return;
    }
    if (target_) {
        const Rect box = target_->getWorldBoundingBox();
        point_ = {std::floor(box.midX()), std::floor(box.midY())};
    }
    const std::string text = text_, picture = picture_;
    removeAllChildren();
    hand_ = nullptr;
    build(text, picture, side_);
    container_->stopAllActions();
    container_->setPosition(0, 0);
}

void TutorialAlert::build(const std::string& text, const std::string& picture, int side) {
    text_ = text;
    picture_ = picture;
    side_ = side;
    const Size win = Director::instance().getWinSize();
    const float w = win.width, h = win.height;
    const float x = point_.x, y = point_.y;
    // Like every layer the bubble covers the window from its parent's origin.
    setAnchorPoint({0, 0});
    setContentSize(win);
    open_ = true;

    container_ = Node::create();
    container_->setContentSize({w, 2 * h});
    container_->setPosition(0, -h);
    addChild(container_);
    // The full dim on the upper half covers the window while the container is still below it.
    ColorLayer* fullDim = ColorLayer::create({0, 0, 0, kDim}, win);
    fullDim->setPosition(0, h);
    container_->addChild(fullDim);

    spot_ = Sprite::create("shadow.png");
    const float gw = spot_->getContentSize().width / 2, gh = spot_->getContentSize().height / 2;
    auto dim = [&](float x0, float y0, float x1, float y1) {
        ColorLayer* layer = ColorLayer::create({0, 0, 0, kDim}, {x1 - x0, y1 - y0});
        layer->setPosition(x0, y0);
        container_->addChild(layer);
    };
    if (x - gw > 0) {
        dim(0, 0, x - gw, h);
    }
    if (w > x + gw) {
        dim(x + gw, 0, w, h);
    }
    if (y - gh > 0) {
        dim(x - gw, 0, x + gw, y - gh);
    }
    if (h > y + gh) {
        dim(x - gw, y + gh, x + gw, h);
    }

    // The spot button goes in after the screen button: the later item is asked first, so a tap on
    // the spot is the spot's. The menu stays put while the container slides, so the bubble takes
    // every tap for as long as it is there; it is drawn under the container, whose box and character
    // may overlap the spot.
    screenButton_ = MenuItemSprite::create(ColorLayer::create({0, 0, 0, 0}, win), nullptr, nullptr,
                                           [this](Node*) { closeAlert(0); });
    screenButton_->setPosition(w / 2, h / 2);
    spotButton_ = MenuItemSprite::create(spot_, nullptr, nullptr, [this](Node*) { closeAlert(1); });
    spotButton_->setPosition(x, y);
    menu_ = Menu::create({screenButton_, spotButton_});
    menu_->setPosition(0, 0);
    addChild(menu_, -1);
    // For the keys and the pad: Enter presses the lit spot; a bubble without a spot takes Enter
    // anywhere, shown round its box. The back key closes the bubble as a tap beside the spot does.
    setFocusScope(true);
    setKeyHandler([this](Key key, int) {
        if (key != Key::Back || container_->getActionByTag(kClosingTag)) {
            return false;
        }
        closeAlert(0);
        return true;
    });

    // The guide stands behind the bubble: at 180 from its centre it reaches 40 into the 260-wide box,
    // and the text must stay whole.
    character_ = Sprite::create(picture);
    box_ = Sprite::create("box_purple_small.png");
    const float away = side > 0 ? 1.0f : -1.0f;
    const float reach =
        kCharacterOffset + character_->getContentSize().width / 2; // box centre to guide's far edge
    const float boxHalf = box_->getContentSize().width / 2;
    float boxX = w / 2;
    float scale = 1.0f;
    if ((side == -2 || side == 2) && x > 0) {
        // Beside the lit spot, clear of the focus ring drawn round it, and inside the window: as near
        // the spot as that allows, drawn smaller where the space beside the spot is narrower.
        const float spotEdge = x + away * (gw + kRingClearance);
        const float room = side < 0 ? spotEdge - kWindowMargin : w - kWindowMargin - spotEdge;
        scale = std::clamp(room / (boxHalf + reach), kSmallestBubble, 1.0f);
        boxX = spotEdge + away * boxHalf * scale;
    } else if (side == -2 || side == 2) {
        boxX += away * 200;
    }
    character_->setAnchorPoint({0.5f, 0.5f});
    character_->setScale(scale);
    character_->setPosition(boxX + away * kCharacterOffset * scale, h / 2);
    container_->addChild(character_);

    box_->setAnchorPoint({0.5f, 0.5f});
    box_->setScale(scale);
    box_->setPosition(boxX, h / 2);
    container_->addChild(box_);
    Sprite* closeMark = Sprite::create("button_close.png");
    closeMark->setScale(0.5f);
    closeMark->setPosition(30, 250);
    box_->addChild(closeMark);
    Utils* utils = Utils::sharedUtils();
    textLabel_ =
        utils->createWithTTF(text, utils->languageFont(), 25, {220, 200}, HAlign::Center, VAlign::Center);
    textLabel_->setOverflow(Overflow::Shrink);
    textLabel_->setTextColor({255, 255, 255, 255});
    textLabel_->setAnchorPoint({0, 0});
    textLabel_->setPosition(20, 20);
    box_->addChild(textLabel_);

    const bool spotless = x < 0;
    screenButton_->setFocusable(spotless);
    screenButton_->setFocusFrame(box_);
    spotButton_->setFocusable(!spotless);

    if (x > 0 && y > 0) {
        hand_ = Sprite::create("hand1.png");
        const Size hs = hand_->getContentSize();
        if (hs.width > 0 && hs.height > 0) {
            hand_->setAnchorPoint({37.0f / hs.width, 129.0f / hs.height}); // the fingertip
        }
        hand_->setOpacity(200);
        hand_->setRotation(20);
        hand_->setPosition(x, y);
        container_->addChild(hand_);
        Animation tapping;
        tapping.delayPerFrame = 1.0f;
        for (const char* name : {"hand2.png", "hand1.png"}) {
            if (SpriteFrame* frame = SpriteFrameCache::get(name)) {
                tapping.frames.push_back(frame);
            }
        }
        if (!tapping.frames.empty()) {
            hand_->runAction(RepeatForever::create(Animate::create(tapping)));
        }
    }

    // The full dim slides up out of view while the dim with the lit spot slides in.
    container_->runAction(MoveTo::create(kSlideTime, {0, 0}));
}

void TutorialAlert::closeAlert(int button) {
    if (container_->getActionByTag(kClosingTag) || !Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    container_->stopAllActions();
    Action* slide =
        Sequence::create({MoveTo::create(kSlideTime, {0, -Director::instance().getWinSize().height}),
                          CallFunc::create([this, button] { alertOut(button); })});
    slide->setTag(kClosingTag);
    container_->runAction(slide);
    Utils::sharedUtils()->playSound("sfx_push_button.mp3");
}

void TutorialAlert::alertOut(int button) {
    if (!open_) {
        return;
    }
    open_ = false;
    RefPtr<Node> keep(this); // the callback may tear down the scene this bubble is in
    if (button == 1 || point_.x < 0) {
        if (auto callback = callback_) {
            callback();
        }
    }
    removeFromParent();
}
