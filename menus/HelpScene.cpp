/*
 * Shows the help pages as a growing pile of pictures over a text box, and reports how the reader
 * left. All pictures and labels are created up front, with the later pictures hidden outside the
 * window and the later labels transparent, so turning a page only starts motions on nodes that
 * already exist. The page counter drives everything: it picks the label to fade in, the picture to
 * fly in and the moment to close. Finishing the last page and pressing back both report first and
 * then go through the same close, which a flag limits to one run.
 */
#include "menus/HelpScene.hpp"

#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/WidthChange.hpp"
#include "engine/text/Label.hpp"
#include "ui/BackgroundAnim.hpp"

#include <cmath>
#include <cstdio>
#include <string>

using namespace engine;

namespace {

// The look-up key of a page's text and the wording handed along with it as the fallback.
struct PageText {
    const char* key;
    const char* fallback;
};
// The index is the page number. When kPages grows, an entry must be added here: the array would
// still compile without it, but the new page would have null pointers for its key and fallback.
constexpr std::array<PageText, HelpScene::kPages> kTexts = {{
    {"0200", "Compete against your family or friends on a single device, swapping the device each turn."},
    {"0201", "Create players for the entire family using your favourite Zentrix characters."},
    {"0202", "Practice yourself in single player mode and challenge your friends when you are ready."},
    {"0203", "Throw the dice and reach the finish line before your opponents to win."},
    {"0204",
     "Each cell you land has a different builds that brings you to play a minigame or bonus/malus for "
     "next turn."},
    {"0205",
     "Playing minigames is not that hard, you can choose the difficulty level you like. The harder you "
     "play and win, the more extra points you get."},
    {"0206", "Beware! If you lose on a minigame, you'll decrease your dice result on next turn."},
    {"0207", "Star Bonus: let you choose preferred minigame."},
    {"0208", "Shiels Bonus: skips next minigame malus."},
    {"0209", "Lollipop Bonus: doubles your next dice roll."},
    {"0210", "TV Malus: stops you for one turn."},
    {"0211", "Basket minimage: you need to count red or blue balls that scores a point."},
    {"0212", "Holes minigame: smash valid characters only, avoid any other."},
    {"0213", "Sequence minigame: remember the card sequence and repeat it"},
    {"0214", "Numbers minigame: select cards with a number of characters in ascending order."},
    {"0215", "In & Out: Follow the Glimmerjet Girls as they move."},
    {"0216", "Memory minigame: pair two matching cards before the time runs out."},
    {"0217", "Disappearing minigame: Where is Pimbo hiding?"},
    {"0218", "Who is minigame: find the character and the exact pose appeared"},
    {"0219", "Where Is minigame: find Mungo and Tibbs when the card swapping ends."},
}};

// Above the picture pile (z 0).
constexpr int kOverPictures = 1;

// Landing offsets from the centre; the pile is loose so that every page shows a corner of the last.
constexpr std::array<Vec2, HelpScene::kPages> kLandings = {{
    {0, 0},    {-137, -32}, {-280, -68}, {-51, 61},  {117, 49},   {-130, -48}, {13, 124},
    {29, 73},  {-158, 39},  {147, -12},  {85, 86},   {-41, -23},  {217, -74},  {-228, -47},
    {244, 30}, {-93, 180},  {-215, 46},  {215, -46}, {-185, -76}, {147, -12},
}};

// Where the pictures wait, 200 beyond the window: the corners and the edges' middles, taken in an
// order that never gives two neighbouring pages the same side.
enum class Side { BottomLeft, Top, BottomRight, Left, TopRight, Bottom, TopLeft, Right };
// The page number modulo 8 selects the side, so page 9 starts at index 1, the top, just as page 1
// does.
constexpr std::array<Side, 8> kSides = {Side::BottomLeft, Side::Top,    Side::BottomRight, Side::Left,
                                        Side::TopRight,   Side::Bottom, Side::TopLeft,     Side::Right};

// Used for the waiting pictures and also for how far below the window the text box hides.
constexpr float kOutside = 200;
constexpr float kFlyTime = 0.5f;
// Two whole turns in degrees, so a picture lands at the angle it started from.
constexpr float kTurns = 720;
constexpr float kFadeTime = 0.3f;
constexpr float kDipTime = 0.2f;
constexpr float kTextBoxY = 80;
constexpr uint8_t kTextBoxOpacity = 200;
// Pictures grow from this scale to full size as they fly in.
constexpr float kStartScale = 0.3f;

// The number is padded to two digits: page 3 gives help03.png and page 19 gives help19.png. Names
// of this length fit the buffer with their terminator.
std::string pictureName(int page) {
    char name[16];
    std::snprintf(name, sizeof name, "help%02d.png", page);
    return name;
}

} // namespace

Scene* HelpScene::scene() {
    return Scene::createWith(create());
}

HelpScene* HelpScene::create() {
    auto* layer = autoreleased(new HelpScene());
    layer->build();
    return layer;
}

// A page outside 0 to kPages - 1 gets a zero offset, which means the centre.
Vec2 HelpScene::landingOffset(int page) {
    return page >= 0 && page < kPages ? kLandings[static_cast<size_t>(page)] : Vec2{};
}

// Computed from the window size at the time of the call, so the result goes out of date when the
// width changes. The page must not be negative, since the remainder is used as an index.
Vec2 HelpScene::startPoint(int page) {
    const Size win = Director::instance().getWinSize();
    const float w = win.width, h = win.height;
    switch (kSides[static_cast<size_t>(page % static_cast<int>(kSides.size()))]) {
    case Side::BottomLeft:
        return {-kOutside, -kOutside};
    case Side::Top:
        return {w / 2, h + kOutside};
    case Side::BottomRight:
        return {w + kOutside, -kOutside};
    case Side::Left:
        return {-kOutside, h / 2};
    case Side::TopRight:
        return {w + kOutside, h + kOutside};
    case Side::Bottom:
        return {w / 2, -kOutside};
    case Side::TopLeft:
        return {-kOutside, h + kOutside};
    case Side::Right:
        return {w + kOutside, h / 2};
    }
    // All the sides return inside the switch; this gives the function a result for any other
    // value.
    return {-kOutside, -kOutside};
}

void HelpScene::build() {
    const Director& director = Director::instance();
    const Size win = director.getWinSize();
    // Rounded down to whole units: a window 1001 wide has its centre at 500. turnPage computes the
    // centre the same way, so the first picture and the later ones share one reference point.
    const Vec2 centre{std::floor(win.width / 2), std::floor(win.height / 2)};
    setContentSize(win);
    Utils* utils = Utils::sharedUtils();

    addChild(ColorLayer::create({0, 0, 0, 0}, win));
    // The background is optional: with a null result the page is built without it.
    if (BackgroundAnim* background = BackgroundAnim::createBackgroundAnim(9)) {
        addChild(background);
    }

    backButton_ =
        MenuItemSprite::create("button_back.png", "button_back.png", {}, [this](Node*) { closeIntro(); });
    backButton_->setTag(kBackTag);
    backButton_->setAnchorPoint({0, 1});
    // The safe area's left edge is added so that the button clears a screen cutout on that side.
    backButton_->setPosition(director.getSafeArea().origin.x + 10, win.height - 10);
    Menu* menu = Menu::create({backButton_});
    menu->setPosition(0, 0);
    addChild(menu, kOverPictures);

    // Each text is looked up before the font: the look-up is what sets the language the font follows.
    const Size back = backButton_->getContentSize();
    const std::string titleText = LocalizedString("0103", "HELP");
    // One button width is left free on each side of the centred title: with a window 1000 wide and
    // a button 100 wide, the title gets 800.
    title_ = utils->createWithTTF(titleText, utils->languageFont(), 36,
                                  {win.width - 2 * back.width, back.height}, HAlign::Center, VAlign::Center);
    title_->setAnchorPoint({0.5f, 1});
    title_->setTextColor({255, 255, 255, 255});
    title_->enableOutline({0, 0, 0, 255}, 2);
    title_->setPosition(win.width / 2, win.height - 10);
    // The pile grows up to the top of the window from the middle pages on: the title and the back
    // button stay over it.
    addChild(title_, kOverPictures);

    textBox_ = Sprite::create("box_text.png");
    for (int i = 0; i < kPages; ++i) {
        Sprite* picture = Sprite::create(pictureName(i));
        // Page 0 opens the scene, so its picture is visible and at full size from the start; it
        // only moves and spins. The others stay hidden and small until turnPage reaches them.
        if (i == 0) {
            picture->setPosition(-kOutside, -kOutside);
        } else {
            picture->setPosition(startPoint(i));
            picture->setScale(kStartScale);
            picture->setVisible(false);
        }
        addChild(picture);
        pictures_[static_cast<size_t>(i)] = picture;

        const PageText& text = kTexts[static_cast<size_t>(i)];
        const std::string pageText = LocalizedString(text.key, text.fallback);
        Label* label = utils->createWithTTF(pageText, utils->languageFont(), 26, {760, 106}, HAlign::Center,
                                            VAlign::Center);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setTextColor({255, 255, 255, 255});
        // All the labels share this one spot in the box, so only their opacity decides which one
        // is read.
        label->setPosition(textBox_->getContentSize().width / 2, 117);
        label->setOpacity(i == 0 ? 255 : 0);
        textBox_->addChild(label);
        textLabels_[static_cast<size_t>(i)] = label;
    }
    textBox_->setOpacity(kTextBoxOpacity);
    textBox_->setPosition(win.width / 2, -kOutside);
    addChild(textBox_);

    // The opening flight goes to the exact centre, which agrees with page 0's zero landing offset.
    pictures_[0]->runAction(
        Spawn::create({MoveTo::create(kFlyTime, centre), RotateBy::create(kFlyTime, kTurns)}));
    // The box was placed below the window above and rises to its reading height here.
    textBox_->runAction(MoveTo::create(kDipTime, {win.width / 2, kTextBoxY}));

    // By keys or pad the page turns with Enter or A on the text: a focusable item outside any menu,
    // so it takes no taps of its own.
    MenuItemSprite* page = MenuItemSprite::create(ColorLayer::create({0, 0, 0, 0}, {1, 1}), nullptr, nullptr,
                                                  [this](Node*) { turnPage(); });
    page->setFocusFrame(textBox_);
    page->setFocusPriority(1);
    addChild(page);

    // Every tap the back button does not take turns the page.
    setTouchHandlers({
        .began = [](const Touch&) { return true; },
        .moved = nullptr,
        .ended = [this](const Touch&) { turnPage(); },
        .cancelled = nullptr,
        .intercept = nullptr,
    });
    setBackKeyHandler([this] { closeIntro(); });
}

void HelpScene::layoutForSize(Size win) {
    // Running motions still aim at points worked out for the old width. They are finished before
    // anything is moved, or they would carry the box and pictures back to the old centre.
    textBox_->finishActions();
    for (Sprite* picture : pictures_) {
        picture->finishActions();
    }
    // The back button's menu keeps to the left edge.
    followWidth(this, win.width, {{backButton_->getParent(), Hold::LeftEdge}});
    // The title's width depends on the window's, so it is worked out again by the rule used in
    // build; its height is kept.
    title_->setDimensions(
        {win.width - 2 * backButton_->getContentSize().width, title_->getDimensions().height});
    // The pages still to come wait beyond the new edges.
    for (int i = pageCounter_ + 1; i < kPages; ++i) {
        // Pages up to the current one are already in the pile and are left alone. On page 3 this
        // moves pictures 4 to 19; after the last page the loop has nothing to do.
        pictures_[static_cast<size_t>(i)]->setPosition(startPoint(i));
    }
}

// Unlike closeIntro, this does not ask the click debounce, so fast taps each turn a page.
void HelpScene::turnPage() {
    if (closed_) {
        return;
    }
    ++pageCounter_;
    const int n = pageCounter_;
    if (n > kPages) {
        return;
    }
    Utils::sharedUtils()->playSound("sfx_card_flip.mp3");
    // The twentieth tap makes n 20, one past the last page index. It has no label or picture, so
    // the scene must close and return before the arrays are read.
    if (n == kPages) {
        report("MainHelpCompleted", std::to_string(kPages));
        close();
        return;
    }
    // Quick taps start the next page before the last one has settled: each motion replaces the last.
    Label* previous = textLabels_[static_cast<size_t>(n - 1)];
    Label* next = textLabels_[static_cast<size_t>(n)];
    // The label being left may still be fading in from the tap before; without the stop, two fades
    // would work on its opacity at once.
    previous->stopAllActions();
    previous->runAction(FadeOut::create(kFadeTime));
    next->stopAllActions();
    next->runAction(FadeIn::create(kFadeTime));

    const Size win = Director::instance().getWinSize();
    const Vec2 centre{std::floor(win.width / 2), std::floor(win.height / 2)};
    Sprite* picture = pictures_[static_cast<size_t>(n)];
    picture->setVisible(true);
    // In a window of 1000 by 640 the centre is 500, 320, so page 1, with its offset of -137, -32,
    // lands at 363, 288. No earlier motion needs stopping, since each picture flies in just once.
    picture->runAction(Spawn::create({MoveTo::create(kFlyTime, centre + landingOffset(n)),
                                      RotateBy::create(kFlyTime, kTurns), ScaleTo::create(kFlyTime, 1)}));
    // The box drops out of view and comes back in 0.4 altogether, within the picture's 0.5 flight.
    // A tap during the dip starts a new one from wherever the box is.
    textBox_->stopAllActions();
    textBox_->runAction(Sequence::create({MoveTo::create(kDipTime, {win.width / 2, -kOutside}),
                                          MoveTo::create(kDipTime, {win.width / 2, kTextBoxY})}));
}

void HelpScene::closeIntro() {
    // The closed flag is tested first, so a scene already closing does not consult the debounce.
    if (closed_ || !Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    // The value is the page being left, counted from 0: going back from the opening page reports
    // 0.
    report("MainHelpBack", std::to_string(pageCounter_));
    close();
}

void HelpScene::close() {
    if (closed_) {
        return;
    }
    // Set before the pop, so that a tap or back key arriving while the scene is on its way out is
    // ignored and no second scene is popped.
    closed_ = true;
    Director::instance().popScene();
    Utils::sharedUtils()->playSound("sfx_trans_out.mp3");
}

void HelpScene::report(const std::string& event, const std::string& value) {
    // The whole report is replaced, and the event is sent from this copy, so getLastReport returns
    // exactly what was passed on.
    lastReport_ = {event, {{"value", value}}};
    Utils::sendFlurry(lastReport_.event, lastReport_.params);
}
