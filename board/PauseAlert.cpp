#include "board/PauseAlert.hpp"

#include "board/AlertPieces.hpp"
#include "board/ChartBox.hpp"
#include "board/GameScene.hpp"
#include "core/AdsHandler.hpp"
#include "core/LocalizedString.hpp"
#include "core/SavedMatch.hpp"
#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/services/Settings.hpp"
#include "engine/text/Label.hpp"
#include "ui/GameButton.hpp"
#include "ui/QuitAlert.hpp"

using namespace engine;

namespace {
constexpr float kSlideTime = 0.5f;
// The note that the match stays saved: one line at the foot of the box, between "Continue" (its
// bottom 55 above the box's) and the rim (its inner edge 21 above it), clear of the rounded corners,
// so that scripts with tall lines (Arabic, Hindi) shrink into the purple rather than onto the gold.
constexpr Size kNoteBox{400, 32};
constexpr float kNoteY = 38;
constexpr const char kSoundOn[] = "button_sound_on_small.png";
constexpr const char kSoundOff[] = "button_sound_off_small.png";
} // namespace

PauseAlert* PauseAlert::createPauseAlert(GameScene* board) {
    auto* alert = new PauseAlert();
    alert->build(board);
    return alert;
}

void PauseAlert::build(GameScene* board) {
    // The match is saved after every step, so leaving through the menu loses nothing: the text says so.
    initGenericAlert(LocalizedString("0030", "PAUSED"),
                     LocalizedString("0165", "The match is saved: you can continue it later."),
                     LocalizedString("0031", "Continue"));
    board_ = board;

    const Size win = Director::instance().getWinSize();
    box_->setSpriteFrame("box_pause.png");
    const Vec2 p{win.width / 2 + 140, win.height / 2 - 10};
    box_->setPosition(p);
    closeButton_->setPosition(win.width / 2 - 350, win.height / 2 + 137);
    const float boxMid = box_->getContentSize().width / 2;
    // One line under "Continue", the only room the small buttons leave.
    textLabel_->setDimensions(kNoteBox);
    textLabel_->setOverflow(Overflow::Shrink);
    textLabel_->setPosition(boxMid, kNoteY);
    titleLabel_->setPosition(boxMid, 290);
    mainButton_->setPosition(p.x, p.y - 75);

    auto resume = [this](Node* sender) { closeAlert(sender, kContinue); };
    backdropItem_->setCallback(resume);
    // The back key and the pad's Start both continue the match (as a tap beside the box does).
    setKeyHandler([this](Key key, int) { return (key == Key::Back || key == Key::Menu) && backPressed(); });
    closeButton_->setCallback(resume);
    mainButton_->setCallback(resume);

    // The four small buttons sit in a row across the box and slide with it.
    const float w = Sprite::create("button_menu.png")->getContentSize().width;
    const float y = p.y + 30;
    menuButton_ = addSmallButton("button_menu.png", kMenu, p.x - 1.5f * w - 15, y);
    replayButton_ = addSmallButton("button_replay.png", kReplay, p.x - 0.5f * w - 5, y);
    helpSmallButton_ = addSmallButton("button_help_small.png", kHelp, p.x + 0.5f * w + 5, y);
    Settings& settings = Settings::instance();
    const bool on =
        settings.getBool(SettingsKeys::kSound, true) && settings.getBool(SettingsKeys::kMusic, true);
    soundSwitch_ = addSmallButton(on ? kSoundOn : kSoundOff, kSound, p.x + 1.5f * w + 15, y);
    soundSwitch_->setTag(on ? 1 : 0);

    chartBox_ = ChartBox::createChartBox(board);
    if (chartBox_) {
        chartBox_->setAnchorPoint({0, 0});
        chartBox_->setPosition(p.x - 550, p.y - 298);
        container_->addChild(chartBox_);
    }
}

MenuItemSprite* PauseAlert::addSmallButton(const char* picture, int index, float x, float y) {
    MenuItemSprite* button =
        MenuItemSprite::create(picture, {}, {}, [this, index](Node* sender) { closeAlert(sender, index); });
    button->setPosition(x, y);
    buttonMenu_->addChild(button);
    return button;
}

void PauseAlert::closeAlert(int button) {
    closeAlert(nullptr, button);
}

void PauseAlert::closeAlert(Node*, int button) {
    // Once the dialog leaves (continue, menu, replay) nothing more of it acts: a second menu or
    // replay would replace the scene twice.
    if (leaving_) {
        return;
    }
    // Only the back key reaches the dialog past an open question: it answers no.
    if (question_ && question_->getParent()) {
        question_->closeAlert(0);
        return;
    }
    if (!Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    switch (button) {
    case kMenu:
        leaveToMenu();
        break;
    case kReplay:
        askReplay();
        break;
    case kHelp:
        openHelp();
        break;
    case kSound:
        switchSound();
        break;
    default:
        resume();
        break;
    }
}

void PauseAlert::leaveToMenu() {
    leaving_ = true;
    Utils::sharedUtils()->playSound("sfx_trans_out.mp3");
    AdsHandler::getShared()->showInterstitial();
    alert_pieces::playMenuMusic();
    // The whole stack goes: the match and the set-up screens below it are finished.
    Director::instance().replaceSceneStack(alert_pieces::mainMenuScene(),
                                           Transition::slideFromLeft(kSlideTime));
}

void PauseAlert::askReplay() {
    // A new match throws this one away: only after a yes.
    question_ = QuitAlert::createQuestion(
        LocalizedString("0166", "Start this match again? The moves so far will be lost."),
        [this] { replay(); });
    // Inside the dialog, so that it goes with it.
    addChild(question_.get(), 10);
}

void PauseAlert::replay() {
    leaving_ = true;
    SavedMatch::drop();
    // The board scene reads the same roster and board number from Utils.
    Director::instance().replaceScene(GameScene::scene(), Transition::slideFromRight(kSlideTime));
    resume();
}

void PauseAlert::openHelp() {
    Utils::sharedUtils()->playSound("sfx_trans_in.mp3");
    Director::instance().pushScene(alert_pieces::helpScene(), Transition::slideFromRight(kSlideTime));
}

void PauseAlert::resume() {
    leaving_ = true;
    // The base's close asks the debounce again, and the next press on the board must be accepted at
    // once: the press time is cleared before and after it.
    Utils* utils = Utils::sharedUtils();
    utils->lastPressTime = 0;
    GenericAlert::closeAlert(kContinue);
    utils->lastPressTime = 0;
}

void PauseAlert::switchSound() {
    Settings& settings = Settings::instance();
    Utils* utils = Utils::sharedUtils();
    if (soundSwitch_->getTag() != 0) {
        soundSwitch_->setNormalImage(Sprite::create(kSoundOff));
        soundSwitch_->setTag(0);
        settings.setBool(SettingsKeys::kMuteSound, settings.getBool(SettingsKeys::kSound, true));
        settings.setBool(SettingsKeys::kMuteMusic, settings.getBool(SettingsKeys::kMusic, true));
        settings.setBool(SettingsKeys::kSound, false);
        settings.setBool(SettingsKeys::kMusic, false);
        utils->stopMusic();
    } else {
        soundSwitch_->setNormalImage(Sprite::create(kSoundOn));
        soundSwitch_->setTag(1);
        const bool ms = settings.getBool(SettingsKeys::kMuteSound, true);
        const bool mm = settings.getBool(SettingsKeys::kMuteMusic, true);
        // The remembered pair comes back, except that two remembered offs give two ons.
        settings.setBool(SettingsKeys::kSound, ms || !mm);
        settings.setBool(SettingsKeys::kMusic, mm || !ms);
        utils->playMusic("music_game1.mp3", true);
    }
    settings.flush();
}
