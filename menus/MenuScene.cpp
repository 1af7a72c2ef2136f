/*
 * Builds the main menu, shows it on each entry and sends its buttons on to scenes, dialogs and
 * matches. build puts everything in a hidden layer; onEnter then picks what to show: a tutorial
 * bubble, the saved match, and either the opening animation or refreshed labels. Taps, the back
 * key and the bubbles that point at a button go through gotoMenu. leaving_ blocks further presses
 * once a scene is on its way, and the next onEnter clears it. The roster, language code and
 * saved-match flag sit in the shared Utils, so they outlast one menu.
 */
#include "menus/MenuScene.hpp"

#include "board/GameScene.hpp"
#include "board/SavedMatchCheck.hpp"
#include "core/AdsHandler.hpp"
#include "core/ArtCatalog.hpp"
#include "core/Computers.hpp"
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "core/Motion.hpp"
#include "core/SavedMatch.hpp"
#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "core/WrapperX.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/services/Settings.hpp"
#include "engine/text/Label.hpp"
#include "menus/HelpScene.hpp"
#include "menus/MultiplayerScene.hpp"
#include "menus/OptionsScene.hpp"
#include "menus/ResumeAlert.hpp"
#include "menus/UsersScene.hpp"
#include "ui/BackgroundAnim.hpp"
#include "ui/GameButton.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/QuitAlert.hpp"
#include "ui/ToastAlert.hpp"
#include "ui/TutorialAlert.hpp"

#include <cmath>
#include <string>

using namespace engine;

namespace {

constexpr float kSlideTime = 0.5f;
constexpr int kBubbleZ = 99;
// The exit dialog goes over a tutorial bubble that may still be open.
constexpr int kDialogZ = 100;
// The labelled buttons' size, and the box their labels get on later entries.
constexpr int kLabelledFontSize = 40;
constexpr Size kRefreshedLabelBox{372, 66};
// The title rocks this far each way, this long each swing.
constexpr float kRockDegrees = 5;
constexpr float kRockTime = 1.6f;
constexpr int kRockingTag = 1;

// The analytics event of each button's action.
constexpr std::array<const char*, MenuScene::kButtonCount> kEvents = {
    "MainHelpEnter", "SettingsEnter", "UsersEnter", "QuitEnter", "PlayEnter", "MultiplayerEnter",
};

struct ReadyMadeProfile {
    const char* key;
    const char* fallback;
    int character;
};
constexpr std::array<ReadyMadeProfile, 4> kReadyMadeProfiles = {{
    {"0124", "BROTHER", 113},
    {"0121", "MUM", 112},
    {"0125", "SISTER", 106},
    {"0122", "DAD", 127},
}};

// build and refreshLabels both find a button's text at its index minus kSinglePlayer (4 gives 0, 5
// gives 1), so the rows must keep the order of the button indices.
struct LabelText {
    const char* key;
    const char* fallback;
};
constexpr std::array<LabelText, 2> kLabelledButtons = {{
    {"0060", "SINGLE PLAYER"},
    {"0061", "MULTI PLAYER"},
}};

// Every language has its own title picture; a code without one shows the English title.
std::string titlePictureOf(const std::string& code) {
    for (const int language : kLanguageCycle) {
        if (code == languageTexts(language).code) {
            return "title_" + code + ".png";
        }
    }
    return "title_en.png";
}

// Flushes at once, so a tutorial step counts as done even if the run ends right after it.
void storeDone(const char* key) {
    Settings& settings = Settings::instance();
    settings.setInt(key, 1);
    settings.flush();
}

} // namespace

Scene* MenuScene::scene() {
    return Scene::createWith(create());
}

MenuScene* MenuScene::create() {
    auto* layer = autoreleased(new MenuScene());
    layer->build();
    return layer;
}

// The bridge is let go only while it still points here: a newer menu makes itself the delegate in
// build, and clearing it then would cut that menu off.
MenuScene::~MenuScene() {
    AdsHandler::getShared()->resetListerners();
    WrapperX* bridge = WrapperX::sharedWrapperX();
    if (bridge->getDelegate() == static_cast<WrapperXDelegate*>(this)) {
        bridge->setDelegate(nullptr);
    }
}

void MenuScene::build() {
    const Size win = Director::instance().getWinSize();
    setContentSize(win);
    Utils* utils = Utils::sharedUtils();
    utils->updateTextures(1);
    addReadyMadeProfiles();
    WrapperX::sharedWrapperX()->setDelegate(this);
    ToastAlert::initialize();
    // Taps that no button takes end here.
    TouchHandlers swallow;
    swallow.began = [](const Touch&) { return true; };
    setTouchHandlers(std::move(swallow));

    menuLayer_ = Node::create();
    menuLayer_->setContentSize(win);
    // Hidden because layoutForSize, called below, puts the buttons at their final places;
    // playIntro shows the layer and gathers them in the centre in the same call.
    menuLayer_->setVisible(false);
    addChild(menuLayer_);
    if (BackgroundAnim* background = BackgroundAnim::createBackgroundAnim(8)) {
        background_ = background;
        menuLayer_->addChild(background);
    }

    buttonMenu_ = Menu::create();
    buttonMenu_->setPosition(0, 0);
    const char* pictures[] = {"button_help.png", "button_options.png", "button_user.png", "button_quit.png"};
    for (int i = 0; i < kButtonCount; ++i) {
        MenuItemSprite* button = nullptr;
        if (i < kSinglePlayer) {
            button = MenuItemSprite::create(pictures[i]);
        } else {
            const LabelText& text = kLabelledButtons[static_cast<size_t>(i - kSinglePlayer)];
            button = GameButton::createGameButton(
                i == kSinglePlayer ? 12 : 13, LocalizedString(text.key, text.fallback), kLabelledFontSize);
        }
        button->setCallback([this, i](Node*) { gotoMenu(i); });
        button->setTag(i);
        // Tab takes the two big buttons first, then the small ones round the edges.
        button->setFocusGroup(i < kSinglePlayer ? 1 : 0);
        buttonMenu_->addChild(button);
        buttons_[static_cast<size_t>(i)] = button;
    }
    getButton(kMultiPlayer)->setFocusPriority(1); // the main action: a match
    menuLayer_->addChild(buttonMenu_);

    logo_ = Sprite::create("logo.png");
    logo_->setAnchorPoint({0.5f, 1});
    logo_->setScale(0.8f);
    logo_->setOpacity(0);
    menuLayer_->addChild(logo_);
    // Comes after the buttons because their label look-ups set languageCode, which names the
    // picture.
    title_ = Sprite::create(titlePictureOf(utils->languageCode));
    title_->setScale(0.8f);
    title_->setOpacity(0);
    menuLayer_->addChild(title_);
    layoutForSize(win);

    setBackKeyHandler([this] { backPressed(); });
    addCustomEventListener("notif_update_kvr_icon", [this](void*) { addKVRIcon(); });
}

// Called by build as well, so the layer, logo, title and buttons must exist first. buttonPosition
// takes its size from the Director and not from win, so the Director has to hold the new size by
// now.
void MenuScene::layoutForSize(Size win) {
    setContentSize(win);
    menuLayer_->setContentSize(win);
    const float cx = std::floor(win.width / 2);
    logo_->setPosition(cx, win.height);
    title_->setPosition(cx, win.height - 210);
    for (int i = 0; i < kButtonCount; ++i) {
        MenuItemSprite* button = getButton(i);
        button->finishActions(); // mid-spring, the buttons land at once where the new width puts them
        button->setPosition(buttonPosition(i));
    }
}

// On a first start the family and then the computers go to addUsers as one list. Other starts only
// run addComputerUsers, so family profiles deleted since are not added back here.
void MenuScene::addReadyMadeProfiles() {
    Utils* utils = Utils::sharedUtils();
    if (!utils->isFirstStart()) {
        // A store from before the computers gains them at its next start.
        utils->addComputerUsers();
        return;
    }
    // One transaction: a start cut short leaves the whole family and the computers, or none of them.
    std::vector<User> readyMade;
    for (const ReadyMadeProfile& p : kReadyMadeProfiles) {
        readyMade.push_back({-1, LocalizedString(p.key, p.fallback), p.character, 0, 0});
    }
    for (const computers::Profile& c : computers::kProfiles) {
        readyMade.push_back({-1, c.name, c.character, 0, 0});
    }
    utils->addUsers(readyMade);
}

// The left safe-area inset is applied on both sides. In a 1136 by 640 window with an inset of 44,
// help is at (134, 380), quit at (1002, 130), multi player at (568, 320) and single player at
// (568, 190). An index without a case of its own gets the multi-player place.
Vec2 MenuScene::buttonPosition(int index) const {
    const Size win = Director::instance().getWinSize();
    const float s = Director::instance().getSafeArea().origin.x;
    const float m = std::floor(win.height / 2);
    switch (index) {
    case kHelp:
        return {s + 90, 380};
    case kOptions:
        return {s + 90, 255};
    case kUsers:
        return {s + 90, 130};
    case kQuit:
        return {win.width - 90 - s, 130};
    case kSinglePlayer:
        return {win.width / 2, m - 130};
    default:
        return {win.width / 2, m};
    }
}

// Gives nullptr for the four picture buttons. A refreshed label wins, since from then on the
// button's first label is hidden.
Label* MenuScene::getButtonLabel(int index) const {
    if (index != kSinglePlayer && index != kMultiPlayer) {
        return nullptr;
    }
    if (Label* refreshed = refreshedLabels_[static_cast<size_t>(index - kSinglePlayer)]) {
        return refreshed;
    }
    return static_cast<GameButton*>(getButton(index))->getLabel();
}

// Runs when the menu first shows and again when a pushed scene is popped, which is where leaving_
// is released. tutorialStep must come before the saved-match offer, because its result decides
// whether the offer may open.
void MenuScene::onEnter() {
    Node::onEnter();
    leaving_ = false;
    const bool bubble = tutorialStep();
    // Only the first entry of a run offers the saved match on its own (a bubble due then takes its
    // place): a player back from a match or a screen asks for it with the multi-player button.
    Utils* utils = Utils::sharedUtils();
    if (!utils->savedMatchOffered) {
        utils->savedMatchOffered = true;
        if (!bubble) {
            offerSavedMatch();
        }
    }
    if (!introPlayed_) {
        playIntro();
        const float delay = Settings::instance().getInt(SettingsKeys::kAccept, 0) != 0 ? 0.5f : 0.4f;
        scheduleOnce([this](float) { checkStatus(); }, delay, "checkStatus");
    } else {
        refreshLabels();
        scheduleOnce([this](float) { checkStatus(); }, 1.0f, "checkStatus");
    }
}

void MenuScene::playIntro() {
    introPlayed_ = true;
    menuLayer_->setVisible(true);
    const Size win = Director::instance().getWinSize();
    const Vec2 centre{std::floor(win.width / 2), std::floor(win.height / 2)};
    logo_->runAction(Sequence::create({Wait::create(0.31f), FadeIn::create(0.1f)}));
    // followMotion comes last in the sequence, so the title starts to rock only at 0.41 s, when it
    // has fully faded in.
    title_->runAction(Sequence::create(
        {Wait::create(0.31f), FadeIn::create(0.1f), CallFunc::create([this] { followMotion(); })}));
    // The buttons spring out of the centre one after the other, 0.1 s from the first to the last.
    const float step = 0.1f / static_cast<float>(kButtonCount - 1);
    // With six buttons step is 0.1 / 5 = 0.02, so button i waits 0.3 + 0.02 i seconds and then
    // takes 0.02 s to appear, grow and move: help runs from 0.30 to 0.32 s, multi player from 0.40
    // to 0.42 s.
    for (int i = 0; i < kButtonCount; ++i) {
        MenuItemSprite* button = getButton(i);
        button->setPosition(centre);
        button->setOpacity(0);
        button->setScale(0.01f);
        button->runAction(Sequence::create({Wait::create(0.3f + step * static_cast<float>(i)),
                                            Spawn::create({FadeIn::create(step), ScaleTo::create(step, 1),
                                                           MoveTo::create(step, buttonPosition(i))})}));
    }
}

// Called at the end of the intro and on each later entry. titleCalm_ is empty at first, and an
// empty optional equals neither true nor false, so the first call gets past the early return
// whatever the setting.
void MenuScene::followMotion() {
    if (background_) {
        background_->followMotion();
    }
    // The rocking starts anew only when the setting changed: a restart would jolt the title.
    if (titleCalm_ == Motion::isCalm()) {
        return;
    }
    titleCalm_ = Motion::isCalm();
    title_->stopActionByTag(kRockingTag);
    // Stopping can catch the title in mid-swing, and RotateBy is relative: without the reset the
    // new rocking would turn about a tilted title.
    title_->setRotation(0);
    if (!Motion::isCalm()) {
        // From 0 to -5 degrees in 1.6 s and back in another 1.6 s; the two turns cancel out, so
        // the repeats do not drift.
        Action* rocking = RepeatForever::create(Sequence::create(
            {RotateBy::create(kRockTime, -kRockDegrees), RotateBy::create(kRockTime, kRockDegrees)}));
        rocking->setTag(kRockingTag);
        title_->runAction(rocking);
    }
}

void MenuScene::refreshLabels() {
    Utils* utils = Utils::sharedUtils();
    for (int k = 0; k < 2; ++k) {
        auto* button = static_cast<GameButton*>(getButton(kSinglePlayer + k));
        Label*& refreshed = refreshedLabels_[static_cast<size_t>(k)];
        if (refreshed) {
            refreshed->removeFromParent();
        } else {
            // The button keeps a pointer to the label it was made with, so that one only hides.
            button->getLabel()->setVisible(false);
        }
        const LabelText& text = kLabelledButtons[static_cast<size_t>(k)];
        // Looked up before the font: the look-up sets the language the font follows.
        const std::string label = LocalizedString(text.key, text.fallback);
        refreshed =
            utils->createWithTTF(label, utils->languageFont(), static_cast<float>(button->getFontSize()),
                                 kRefreshedLabelBox, HAlign::Center, VAlign::Center);
        refreshed->setOverflow(Overflow::Shrink);
        refreshed->enableOutline({0, 0, 0, 255}, 2);
        refreshed->setTextColor({255, 255, 255, 255});
        // With the lower left corner as anchor, the box covers x from 20 to 392 and y from 20 to
        // 86 in the button's own coordinates.
        refreshed->setAnchorPoint({0, 0});
        refreshed->setPosition(20, 20);
        button->addChild(refreshed);
    }
    // Options may have changed meanwhile: the title picture (the look-ups above set the language
    // code) and the motion follow them.
    title_->setSpriteFrame(titlePictureOf(utils->languageCode));
    followMotion();
}

// Shows at most one bubble an entry and stores its flag first, so it does not come twice. The
// multi-player bubble also waits until kTutorialGotoCreate is 1. Until then the check falls
// through: the first entry gives the welcome, the next the single-player bubble, and the
// multi-player one follows once that flag is set.
bool MenuScene::tutorialStep() {
    Settings& settings = Settings::instance();
    if (settings.getInt(SettingsKeys::kTutorialGotoUsers, 0) == 0) {
        storeDone(SettingsKeys::kTutorialGotoUsers);
        showBubble("0251", "Welcome to Kinquest where you play fun puzzle games with friends and family!", 0,
                   -1, -1, [this] { nextTutorial(); });
        return true;
    } else if (settings.getInt(SettingsKeys::kTutorialGotoMulti, 0) == 0 &&
               settings.getInt(SettingsKeys::kTutorialGotoCreate, 0) == 1) {
        storeDone(SettingsKeys::kTutorialGotoMulti);
        showBubble("0254",
                   "To start a multiplayer game, you need to challenge some friends near you. Click on this "
                   "button to check how it works.",
                   2, kMultiPlayer, -2, [this] { gotoMenu(kMultiPlayer); });
        return true;
    } else if (settings.getInt(SettingsKeys::kTutorialGotoSingle, 0) == 0) {
        storeDone(SettingsKeys::kTutorialGotoSingle);
        showBubble("0255",
                   "If you are alone and you want to train your brain, click on this button to check which "
                   "games are available.",
                   3, kSinglePlayer, -2, [this] { gotoMenu(kSinglePlayer); });
        return true;
    }
    return false;
}

// Follows the welcome bubble within the same entry and has no flag of its own: kTutorialGotoUsers
// was stored with the welcome, so tutorialStep will not bring either one back.
void MenuScene::nextTutorial() {
    showBubble("0252", "First step, I suggest you create your own player clicking on this icon.", 1, kUsers,
               1, [this] { gotoMenu(kUsers); });
}

void MenuScene::showBubble(const char* key, const char* text, int picture, int button, int side,
                           std::function<void()> action) {
    // A bubble without a button to light has its point off the screen.
    const Vec2 point = button >= 0 ? buttonPosition(button) : Vec2{-200, 0};
    TutorialAlert* bubble = TutorialAlert::createTutorialAlert(
        LocalizedString(key, text), kq::art::kTutorialCharacters[static_cast<size_t>(picture)], point, side,
        std::move(action));
    // getButton uses at(), which throws for -1, so a bubble without a button must skip this.
    if (button >= 0) {
        bubble->followNode(getButton(button));
    }
    addChild(bubble, kBubbleZ);
}

// Drops the call while a scene is on its way, for an index outside 0 to 5 (it indexes kEvents
// below) and while clickDelayer refuses. The back key and the bubbles get the same checks as a
// tap.
void MenuScene::gotoMenu(int index) {
    if (leaving_ || index < 0 || index >= kButtonCount) {
        return;
    }
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) {
        return;
    }
    utils->playSound("sfx_trans_in.mp3");
    const int coins =
        Settings::instance().getInt(SettingsKeys::kMyCrystals, SettingsKeys::kMyCrystalsDefault);
    Utils::sendFlurry(kEvents[static_cast<size_t>(index)], {{"coins", std::to_string(coins)}});
    // Quit only opens a dialog over the menu. No onEnter follows when that closes, so a set
    // leaving_ would keep the buttons dead.
    if (index != kQuit) {
        leaving_ = true;
    }
    if (index != kHelp) {
        WrapperX::sharedWrapperX()->setDelegate(this);
    }
    Director& director = Director::instance();
    switch (index) {
    case kHelp:
        director.pushScene(HelpScene::scene(), Transition::slideFromRight(kSlideTime));
        break;
    case kOptions:
        director.pushScene(OptionsScene::scene(), Transition::slideFromRight(kSlideTime));
        break;
    case kUsers:
        storeDone(SettingsKeys::kTutorialGotoUsers);
        director.pushScene(UsersScene::scene(), Transition::slideFromRight(kSlideTime));
        break;
    case kQuit:
        addChild(QuitAlert::createQuitAlert(), kDialogZ);
        AdsHandler::getShared()->showInterstitial();
        break;
    case kSinglePlayer:
        // A player who finds the button alone no longer needs its bubble: the stored flag makes
        // tutorialStep pass it over.
        storeDone(SettingsKeys::kTutorialGotoSingle);
        startSinglePlayer();
        break;
    default:
        storeDone(SettingsKeys::kTutorialGotoMulti);
        // leaving_ was set above, but with a saved match no scene is pushed here and no onEnter
        // would clear it, so it is released by hand before the dialog opens.
        if (SavedMatch::exists()) {
            // A new set-up would lead to dropping the saved match: the choice comes first.
            leaving_ = false;
            offerSavedMatch();
        } else {
            director.pushScene(MultiplayerScene::scene(), Transition::slideFromRight(kSlideTime));
        }
        break;
    }
}

void MenuScene::offerSavedMatch() {
    const SavedMatchCheck check = checkSavedMatch();
    if (check.verdict == SavedMatchCheck::Verdict::Refused) {
        showRefusal();
    } else if (check.verdict == SavedMatchCheck::Verdict::Ready) {
        // The callbacks wait for the player's answer, by which time check is gone; the first one
        // therefore carries its own copy of the match. A verdict other than Refused or Ready opens
        // nothing.
        addChild(ResumeAlert::createResumeAlert(
                     check.state, [this, match = check.state] { continueSavedMatch(match); },
                     [this] { startNewMatch(); }),
                 kDialogZ);
    }
}

// The board is built before anything else changes. When that fails the match is set aside and the
// refusal shown, with leaving_ still false, so the menu goes on working.
void MenuScene::continueSavedMatch(const MatchState& match) {
    Scene* board = GameScene::resumeScene(match);
    if (!board) {
        SavedMatch::setAside("its board could not be built");
        showRefusal();
        return;
    }
    leaving_ = true;
    Utils* utils = Utils::sharedUtils();
    utils->playSound("sfx_trans_in.mp3");
    utils->playMusic("music_game" + std::to_string(Utils::randVal(0, 2) + 1) + ".mp3", true);
    Director::instance().pushScene(board, Transition::slideFromRight(kSlideTime));
}

void MenuScene::showRefusal() {
    GenericAlert* alert = GenericAlert::createGenericAlert(
        LocalizedString("0161", "SAVED MATCH"),
        LocalizedString("0168", "The saved match could not be continued: it is damaged or out of date. Your "
                                "profiles are safe."),
        LocalizedString("0035", "OK"));
    // OK is the one answer; the title takes the corner too.
    alert->hideCloseButton();
    addChild(alert, kDialogZ);
}

void MenuScene::startNewMatch() {
    // The players said yes to losing it.
    SavedMatch::drop();
    // The dialog was opened with leaving_ false, so it is set here to block the buttons while the
    // set-up slides in.
    leaving_ = true;
    Director::instance().pushScene(MultiplayerScene::scene(), Transition::slideFromRight(kSlideTime));
}

// The roster is shared with the multi-player set-up, so old seats are emptied first; filling it
// after seat 0 is set would wipe the single player's item 150.
void MenuScene::startSinglePlayer() {
    Utils* utils = Utils::sharedUtils();
    utils->roster.fill(0);
    utils->playMusic("music_game" + std::to_string(Utils::randVal(0, 2) + 1) + ".mp3", true);
    utils->roster[0] = kSinglePlayerItem;
    Director::instance().pushScene(GameScene::scene(), Transition::slideFromRight(kSlideTime));
}

void MenuScene::backPressed() {
    // An open dialog owns the back key (the exit dialog closes), so here it asks to quit.
    gotoMenu(kQuit);
}

// onEnter schedules this on the first and on later entries alike, so the setting returns to 1 even
// if it was changed meanwhile.
void MenuScene::checkStatus() {
    Settings& settings = Settings::instance();
    settings.setInt(SettingsKeys::kDelayReward, 1);
    settings.flush();
}

void MenuScene::addKVRIcon() {}

void MenuScene::onRewardLoaded(bool) {}

void MenuScene::onRewardResult(bool) {}
