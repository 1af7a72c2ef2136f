/*
 * Shows the options page and applies its switches. Sound, music and calm motion each have an ON
 * and an OFF button in the same place, and showStates makes the one visible that matches the
 * stored state. A handler changes the state first and then calls showStates. A new language or
 * window size goes through rebuildInPlace, which removes the page, builds it again with
 * refreshPage and skips the entry animations.
 */
#include "menus/OptionsScene.hpp"

#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "core/Motion.hpp"
#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/services/Settings.hpp"
#include "engine/text/Label.hpp"
#include "ui/BackgroundAnim.hpp"
#include "ui/GameButton.hpp"
#include "ui/ListScreen.hpp"
#include "ui/ToastAlert.hpp"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kButtonFontSize = 34;
// The menu appears once the buttons are on their way; each button takes this long to arrive.
constexpr float kMenuDelay = 0.5f;
constexpr float kSlideTime = 0.3f;
constexpr float kCreditsFade = 0.5f;

} // namespace

Scene* OptionsScene::scene() {
    return Scene::createWith(create());
}

OptionsScene* OptionsScene::create() {
    auto* layer = autoreleased(new OptionsScene());
    layer->build();
    return layer;
}

void OptionsScene::build() {
    setContentSize(Director::instance().getWinSize());
    // Made here and not in refreshPage, so the background stays in place when the page is rebuilt.
    if (BackgroundAnim* background = BackgroundAnim::createBackgroundAnim(9)) {
        background_ = background;
        addChild(background);
    }
    refreshPage();
    setBackKeyHandler([this] { backToMenu(); });
}

// An index missing from the cycle and the last one both lead to the first. In a cycle of 0, 1, 2,
// index 1 gives 2, while 2 and 7 give 0. The test for a missing index comes first, since stepping
// past end() is not allowed.
int OptionsScene::nextLanguage(int index) {
    const auto* at = std::find(kLanguageCycle.begin(), kLanguageCycle.end(), index);
    if (at == kLanguageCycle.end() || at + 1 == kLanguageCycle.end()) {
        return kLanguageCycle.front();
    }
    return *(at + 1);
}

// Makes new nodes and overwrites the members without removing the old ones, so clearPage must run
// before a second call.
void OptionsScene::refreshPage() {
    const list_screen::Frame f = list_screen::frame();
    const float w = f.win.width, h = f.win.height;
    backButton_ = list_screen::makeTopLeftButton("button_back.png", -1, [this] { backToMenu(); });
    const Size back = backButton_->getContentSize();

    // The back button's width is kept free on both sides, so the centred title cannot run under
    // it: 960 wide with an 80 wide button leaves 800.
    title_ =
        list_screen::makeLabel(LocalizedString("0104", "OPTIONS"), 36, {w - 2 * back.width, back.height}, 2);
    title_->setPosition(w / 2, h - 5 - back.height / 2);
    addChild(title_);

    // Both buttons of a pair share start, goal, delay and handler, so a switch looks like one
    // button changing its face. Rows alternate sides and each button travels one window width: at
    // 1000 wide, sound goes from 1700 to 700 and music from -700 to 300.
    soundOn_ = addButton(3, "0038", "Audio ON", {1.7f * w, h - 200}, {0.7f * w, h - 200}, 0.5f,
                         &OptionsScene::handleSound);
    soundOff_ = addButton(4, "0037", "Audio OFF", {1.7f * w, h - 200}, {0.7f * w, h - 200}, 0.5f,
                          &OptionsScene::handleSound);
    musicOn_ = addButton(3, "0040", "Music ON", {-0.7f * w, h - 250}, {0.3f * w, h - 250}, 0.7f,
                         &OptionsScene::handleMusic);
    musicOff_ = addButton(4, "0039", "Music OFF", {-0.7f * w, h - 250}, {0.3f * w, h - 250}, 0.7f,
                          &OptionsScene::handleMusic);
    language_ = addButton(1, "0053", "English", {1.7f * w, h - 300}, {0.7f * w, h - 300}, 0.9f,
                          &OptionsScene::changeLang);
    calmOn_ = addButton(3, "0461", "Calm motion ON", {-0.7f * w, h - 350}, {0.3f * w, h - 350}, 1.1f,
                        &OptionsScene::handleCalm);
    calmOff_ = addButton(4, "0462", "Calm motion OFF", {-0.7f * w, h - 350}, {0.3f * w, h - 350}, 1.1f,
                         &OptionsScene::handleCalm);

    credits_ =
        list_screen::makeLabel(LocalizedString("0046", "Kinquest © Orbitville Games. Pictures, sounds and "
                                                       "music made by our own generators. Fonts: Comfortaa "
                                                       "and Noto, under the SIL Open Font License."),
                               20, {w - 40, 100}, 1);
    credits_->setAnchorPoint({0.5f, 0});
    credits_->setPosition(w / 2, 10);
    // Starts invisible, since the fade that follows brings it up to full opacity.
    credits_->setOpacity(0);
    addChild(credits_);
    credits_->runAction(FadeIn::create(kCreditsFade));

    // Needs all six switch buttons to exist. Without this call both buttons of each pair would
    // show on top of each other.
    showStates();

    menu_ =
        Menu::create({backButton_, soundOn_, soundOff_, musicOn_, musicOff_, language_, calmOn_, calmOff_});
    menu_->setPosition(0, 0);
    menu_->setVisible(false);
    addChild(menu_, 1);
    menu_->runAction(Sequence::create({Wait::create(kMenuDelay), Show::create()}));
}

// Returns a button that has no parent yet; refreshPage puts it into the menu. The slide starts
// after delay and takes 0.3 seconds, so sound (0.5) arrives at 0.8 and calm motion (1.1) at 1.4.
// The action is a member function, called on this scene.
GameButton* OptionsScene::addButton(int kind, const char* key, const char* text, Vec2 from, Vec2 to,
                                    float delay, void (OptionsScene::*action)()) {
    GameButton* button = GameButton::createGameButton(kind, LocalizedString(key, text), kButtonFontSize);
    button->setCallback([this, action](Node*) { (this->*action)(); });
    button->setPosition(from);
    button->runAction(Sequence::create({Wait::create(delay), MoveTo::create(kSlideTime, to)}));
    return button;
}

// Reads the states afresh, so a handler has to store its change before calling this. The defaults
// are those the handlers use, so a setting never stored is shown and flipped from the same value.
void OptionsScene::showStates() {
    Settings& settings = Settings::instance();
    const bool sound = settings.getBool(SettingsKeys::kSound, SettingsKeys::kSoundDefault);
    const bool music = settings.getBool(SettingsKeys::kMusic, SettingsKeys::kMusicDefault);
    soundOn_->setVisible(sound);
    soundOff_->setVisible(!sound);
    musicOn_->setVisible(music);
    musicOff_->setVisible(!music);
    calmOn_->setVisible(Motion::isCalm());
    calmOff_->setVisible(!Motion::isCalm());
}

void OptionsScene::handleCalm() {
    if (!Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    Motion::setCalm(!Motion::isCalm());
    showStates();
    // The background outlives the change of switch, so it is told of the new mode directly. It may
    // be missing if it could not be created.
    if (background_) {
        background_->followMotion();
    }
}

void OptionsScene::handleSound() {
    if (!Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    Settings& settings = Settings::instance();
    settings.setBool(SettingsKeys::kSound,
                     !settings.getBool(SettingsKeys::kSound, SettingsKeys::kSoundDefault));
    settings.flush();
    showStates();
}

void OptionsScene::handleMusic() {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) {
        return;
    }
    Settings& settings = Settings::instance();
    // The new value is kept, because it also decides below whether the menu track starts or stops
    // at once.
    const bool music = !settings.getBool(SettingsKeys::kMusic, SettingsKeys::kMusicDefault);
    settings.setBool(SettingsKeys::kMusic, music);
    settings.flush();
    showStates();
    if (music) {
        utils->playMusic("music_menu1.mp3", true);
    } else {
        utils->stopMusic();
    }
}

void OptionsScene::changeLang() {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) {
        return;
    }
    const int current = Settings::instance().getInt(SettingsKeys::kLanguage, SettingsKeys::kLanguageDefault);
    // Must come before the rebuild, which looks up its texts anew and so picks up the new
    // language.
    ForceLanguage(nextLanguage(current));
    utils->playSound("sfx_push_button.mp3");

    // The page changes its words where it stands (the focus stays on this button).
    rebuildInPlace();
    // The toast's label was made in the old language's font. It is made again after the page, whose
    // first text look-up is what switches the language font over.
    ToastAlert::finalize();
    ToastAlert::initialize();
}

// The members still point at the removed nodes afterwards, so refreshPage has to follow before
// anything uses them.
void OptionsScene::clearPage() {
    title_->removeFromParent();
    credits_->removeFromParent();
    menu_->removeFromParent(); // with the back button and every switch
}

void OptionsScene::layoutForSize(Size win) {
    setContentSize(win);
    rebuildInPlace();
}

void OptionsScene::rebuildInPlace() {
    clearPage();
    refreshPage();
    // Ends the menu's wait and the credits' fade at their final state, so the page is there at
    // once and does not make its entrance again.
    for (Node* node : {static_cast<Node*>(menu_), static_cast<Node*>(credits_)}) {
        node->finishActions();
    }
    // The slides run on the buttons themselves, so finishing the menu's own actions does not end
    // them. This puts each button at its goal.
    for (Node* button : menu_->getChildren()) {
        button->finishActions();
    }
}

// The back button and the back key both come here, so one debounce covers the two.
void OptionsScene::backToMenu() {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) {
        return;
    }
    utils->playSound("sfx_trans_out.mp3");
    Director::instance().popScene();
}
