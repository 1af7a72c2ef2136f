/*
 * Shows the instructions box while a minigame is still new to the player, then counts down and
 * hands over to the game. build reads and raises the stored opening count, and either puts up the
 * box, whose GO button calls startAnim, or calls startAnim itself. From there one action sequence
 * on the countdown label drives everything, with updateAnim changing the text between appearances
 * and closeAnim at its end. helpBox_ being null is what marks an intro without a box.
 */
#include "minigames/LoadingAnim.hpp"

#include "core/LocalizedString.hpp"
#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/WidthChange.hpp"
#include "engine/services/Settings.hpp"
#include "engine/text/Label.hpp"
#include "ui/GameButton.hpp"

#include <string>

using namespace engine;

namespace {

// Seconds the how-to-play box takes to fade away when GO is pressed.
constexpr float kBoxFadeTime = 0.2f;
// Layout of the box (positions inside the box picture) and of the countdown.
constexpr float kHeadingY = 310;
constexpr float kBoxDescriptionY = 200;
constexpr float kGoButtonDrop = 120;
constexpr float kCountdownSize = 300;
constexpr Size kCountdownBox{500, 500};

// Used by both the button and the last countdown step, so the two show the same word.
const char* goText() {
    return LocalizedString("0079", "GO!");
}

} // namespace

LoadingAnim* LoadingAnim::createLoadingAnim(int index, const std::string&, const std::string& description,
                                            const std::function<void()>& onDone) {
    auto* intro = autoreleased(new LoadingAnim());
    // Must be set before build, which may already start the countdown.
    intro->onDone_ = onDone;
    intro->build(index, description);
    return intro;
}

void LoadingAnim::build(int index, const std::string& description) {
    const Size win = Director::instance().getWinSize();
    // Covers the window from the minigame layer's origin.
    setAnchorPoint({0, 0});
    setContentSize(win);
    setPosition(0, 0);
    animRunning_ = true;

    Settings& settings = Settings::instance();
    const std::string key = SettingsKeys::minigameHelpCountKey(index);
    const int openings = settings.getInt(key, 0);
    // The count is read before it is raised: the 20th opening reads 19 and still shows the box,
    // the 21st reads 20 and does not.
    if (openings < kBoxedOpenings) {
        buildBox(description);
    }
    settings.setInt(key, openings + 1);
    settings.flush();

    Utils* utils = Utils::sharedUtils();
    countdownLabel_ = utils->createWithTTF("3", utils->languageFont(), kCountdownSize, kCountdownBox,
                                           HAlign::Center, VAlign::Center);
    countdownLabel_->setOverflow(Overflow::Shrink);
    countdownLabel_->setTextColor({255, 255, 255, 255});
    countdownLabel_->enableOutline({0, 0, 0, 255}, 5);
    countdownLabel_->setAnchorPoint({0.5f, 0.5f});
    countdownLabel_->setPosition(win.width / 2, win.height / 2);
    // Invisible and shrunk to nothing until the first appearance fades and scales it in.
    countdownLabel_->setOpacity(0);
    countdownLabel_->setScale(0);
    addChild(countdownLabel_);

    // Has to come last, because startAnim runs its sequence on the label created above.
    if (!helpBox_) {
        startAnim();
    }
}

void LoadingAnim::layoutForSize(Size win) {
    followWidth(this, win.width);
    // Without a box there is no blocker to resize. With one, both the item and its picture must
    // take the new size, as each has its own.
    if (touchBlocker_) {
        touchBlocker_->getNormalImage()->setContentSize(win);
        touchBlocker_->setContentSize(win);
        touchBlocker_->setPosition(win.width / 2, win.height / 2);
    }
}

void LoadingAnim::buildBox(const std::string& description) {
    const Size win = Director::instance().getWinSize();
    const Vec2 centre{win.width / 2, win.height / 2};

    // An invisible full-window item without an action: taps stop here instead of reaching the game.
    touchBlocker_ = MenuItemSprite::create(ColorLayer::create({0, 0, 0, 0}, win));
    touchBlocker_->setPosition(centre);

    helpBox_ = Sprite::create("box_purple_big.png");
    helpBox_->setAnchorPoint({0.5f, 0.5f});
    helpBox_->setPosition(centre);
    addChild(helpBox_);
    const float boxMid = helpBox_->getContentSize().width / 2;

    Utils* utils = Utils::sharedUtils();
    // 60 high, not 50: the Arabic face's line is 1.8 times its size.
    boxHeading_ = utils->createWithTTF(LocalizedString("0082", "HOW TO PLAY"), utils->languageFont(), 40,
                                       {520, 60}, HAlign::Center, VAlign::Center);
    boxHeading_->setOverflow(Overflow::Shrink);
    boxHeading_->setTextColor({255, 255, 255, 255});
    boxHeading_->enableOutline({0, 0, 0, 255}, 2);
    boxHeading_->setAnchorPoint({0.5f, 0});
    boxHeading_->setPosition(boxMid, kHeadingY);
    // Heading and description are children of the box and use its coordinates, while the button
    // below sits in a menu at the origin and is placed in window coordinates.
    helpBox_->addChild(boxHeading_);

    boxDescription_ = utils->createWithTTF(description, utils->languageFont(), 20, {520, 90}, HAlign::Center,
                                           VAlign::Center);
    boxDescription_->setOverflow(Overflow::Shrink);
    boxDescription_->setTextColor({255, 255, 255, 255});
    boxDescription_->setAnchorPoint({0.5f, 0});
    boxDescription_->setPosition(boxMid, kBoxDescriptionY);
    helpBox_->addChild(boxDescription_);

    goButton_ = GameButton::createGameButton(1, goText(), 34);
    goButton_->setCallback([this](Node*) { startAnim(); });
    goButton_->setPosition(centre.x, centre.y - kGoButtonDrop);

    boxMenu_ = Menu::create();
    boxMenu_->setPosition(0, 0);
    boxMenu_->addChild(touchBlocker_);
    boxMenu_->addChild(goButton_);
    addChild(boxMenu_);
    setFocusScope(true); // like a dialog: GO holds the focus until the countdown
}

// The click delayer is asked only when there is a box, since only then does a tap lead here; an
// automatic start cannot be refused. A refused tap changes nothing, so GO can be pressed again.
void LoadingAnim::startAnim() {
    Utils* utils = Utils::sharedUtils();
    if (helpBox_) {
        if (!utils->clickDelayer()) {
            return;
        }
        for (Node* piece : {static_cast<Node*>(helpBox_), static_cast<Node*>(boxHeading_),
                            static_cast<Node*>(boxDescription_), static_cast<Node*>(goButton_)}) {
            piece->runAction(FadeOut::create(kBoxFadeTime));
        }
        // Keeps a second press of GO during the fade from starting another countdown over the
        // first.
        boxMenu_->setEnabled(false);
    }
    utils->playSound("sfx_game.mp3");
    countingDown_ = true;

    // Builds a new action at each call, because every appearance in the sequence needs its own.
    auto appear = [] {
        return Spawn::create({FadeIn::create(kAppearTime), ScaleTo::create(kAppearTime, 1)});
    };
    auto step = [this](int n) { return CallFunc::create([this, n] { updateAnim(n); }); };
    // "3" was set by build, so the sequence begins with an appearance and no step. It appears at
    // 0.3 s, "2" at 1.2 s, "1" at 2.1 s and GO at 3.0 s; closeAnim follows at 3.9 s.
    countdownLabel_->runAction(Sequence::create({
        Wait::create(kLeadIn),
        appear(),
        FadeOut::create(kFadeTime),
        step(2),
        appear(),
        FadeOut::create(kFadeTime),
        step(1),
        appear(),
        FadeOut::create(kFadeTime),
        step(0),
        appear(),
        FadeOut::create(kFadeTime),
        CallFunc::create([this] { closeAnim(); }),
    }));
}

void LoadingAnim::updateAnim(int n) {
    countdownLabel_->setString(n < 1 ? std::string(goText()) : std::to_string(n));
    countdownLabel_->setOpacity(0);
    countdownLabel_->setScale(0);
}

// The flag is cleared first so that the callback already sees the intro as finished. Removal comes
// last because it may release this object, and no member may be touched after it.
void LoadingAnim::closeAnim() {
    animRunning_ = false;
    if (onDone_) {
        onDone_();
    }
    removeFromParent();
}
