// The main menu: the ready-made family, the tutorial bubbles, the six buttons and their actions, the
// opening animation, the labels, title and motion refreshed on later entries and the back key.
#include "board/GameScene.hpp"
#include "core/Languages.hpp"
#include "core/Motion.hpp"
#include "core/WrapperX.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "menus/HelpScene.hpp"
#include "menus/MenuScene.hpp"
#include "menus/MultiplayerScene.hpp"
#include "menus/OptionsScene.hpp"
#include "menus/UsersScene.hpp"
#include "tests/menus/MenuScenesFixture.hpp"
#include "ui/BackgroundAnim.hpp"
#include "ui/GameButton.hpp"
#include "ui/QuitAlert.hpp"
#include "ui/TutorialAlert.hpp"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// Each call of start() puts a newly built menu in place of the running scene and points menu at
// it, so a pointer to an earlier menu or its bubble must not be used after it. Stored settings and
// users carry over from one start to the next.
struct MainMenu : kqtest::MenuScenesTest {
    MenuScene* menu = nullptr;

    void start() {
        run(MenuScene::scene);
        menu = h.find<MenuScene>();
        ASSERT_NE(menu, nullptr);
    }
    // The menu after its opening animation.
    void startSettled() {
        start();
        h.advance(0.5);
    }
    TutorialAlert* bubble() const { return h.find<TutorialAlert>(); }
    // Taps a button of the menu and waits for the scene it pushes to slide in.
    void press(int index) {
        // The action pushes its scene with a transition. The 0.6 s wait lets that finish, so a
        // test finds the new scene settled and can go back from it.
        tapNow(menu->getButton(index));
        h.advance(0.6);
    }
    // Pops the scene over the menu and waits until the menu is entered again.
    void backToMenu() {
        // The director changes scenes on the next frame, so the step is needed before the menu
        // counts as running again and its entry code has run.
        Director::instance().popScene();
        h.step();
        ASSERT_EQ(Director::instance().getRunningScene(), menu->getScene());
    }
};

TEST_F(MainMenu, FirstStartAddsTheFamilyInTheCurrentLanguageOnce) {
    struct Case {
        int language;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {0, {"BROTHER", "MUM", "SISTER", "DAD"}},
        {2, {"FRÈRE", "MAMAN", "SŒUR", "PAPA"}},
        {7, {"БРАТ", "МАМА", "СЕСТРА", "ПАПА"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Goes through a copy, because editUser with a null text deletes the user and so changes
        // the very list being walked.
        for (const User& user : std::vector<User>(utils->users)) {
            utils->editUser(user.id, nullptr);
        }
        // A user counter of 0 is what marks a first start. Without this the second language would
        // get the computers but no family, since deleting users leaves the counter as it is.
        settings().setInt(SettingsKeys::kNumUsers, 0);
        ForceLanguage(c.language);
        start();
        // The family, then the three computers, each a stored line of its own.
        ASSERT_EQ(utils->users.size(), 7u);
        // The first four belong to the family, in the order of the names above, and the last three
        // to the computers.
        const int characters[] = {113, 112, 106, 127, 141, 142, 143};
        std::vector<std::string> names = c.names;
        names.insert(names.end(), {"PIP", "ZORB", "VOLTA"});
        for (size_t i = 0; i < 7; ++i) {
            const User& user = utils->users[i];
            EXPECT_EQ(user.id, static_cast<int>(i) + 1);
            EXPECT_EQ(user.name, names[i]);
            EXPECT_EQ(user.character, characters[i]);
            EXPECT_EQ(user.games + user.wins, 0);
            // People have strength 0. The computers at positions 4, 5 and 6 get i - 3, which is 1,
            // 2 and 3.
            EXPECT_EQ(utils->computerStrength(user.id), i < 4 ? 0 : static_cast<int>(i) - 3);
        }
        // A stored line holds id, name, character, games and wins, each followed by a bar. User 3
        // is the third of the family, hence names[2].
        EXPECT_EQ(settings().getString(SettingsKeys::userKey(3)), "3|" + c.names[2] + "|106|0|0|");
        EXPECT_EQ(settings().getString(SettingsKeys::userKey(7)), "7|VOLTA|143|0|0|");
        // A menu built again, as after a match, adds nobody.
        start();
        EXPECT_EQ(utils->users.size(), 7u);
    }
}

// The family is made once; the computers are always there (the lists offer no way to delete them,
// so a store without them lost them and gets them back, under new ids).
TEST_F(MainMenu, DeletingEveryProfileNeverBringsTheFamilyBackOnlyTheComputers) {
    start();
    for (const User& user : std::vector<User>(utils->users)) {
        utils->editUser(user.id, nullptr);
    }
    start();
    // Reads through the fixture's utils pointer on every call, so it still works after that
    // pointer is set to a new object further down.
    auto characters = [&] {
        std::vector<int> out;
        for (const User& user : utils->users) {
            out.push_back(user.character);
        }
        return out;
    };
    EXPECT_EQ(characters(), (std::vector<int>{141, 142, 143}));
    // Nor on the next start of the game, which reads the store again.
    Utils::purgeSharedUtils();
    // The purge destroyed the old object, so the pointer has to be fetched again before anything
    // uses it.
    utils = Utils::sharedUtils();
    start();
    EXPECT_EQ(characters(), (std::vector<int>{141, 142, 143}));
    // The first start handed out ids 1 to 7 and the second gave the returning computers 8, 9 and
    // 10. The last start found them in the store and added nobody, so the counter stays at 10.
    EXPECT_EQ(settings().getInt(SettingsKeys::kNumUsers), 10);
}

// A store from before the computers: its lines load as they were and the computers join after them.
TEST_F(MainMenu, AnOlderStoreKeepsItsProfilesAndGainsTheComputers) {
    settings().setInt(SettingsKeys::kNumUsers, 3);
    settings().setString(SettingsKeys::userKey(1), "1|ANNA|112|5|2|");
    settings().setString(SettingsKeys::userKey(3), "3|BOB|101|1|0|");
    // Written out before the purge, so that the new Utils reads these lines from the store as a
    // real start would.
    settings().flush();
    Utils::purgeSharedUtils();
    utils = Utils::sharedUtils();
    start();
    ASSERT_EQ(utils->users.size(), 5u);
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(1)), "1|ANNA|112|5|2|");
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(3)), "3|BOB|101|1|0|");
    // New ids go on from the counter, 4 to 6, and the gap at 2 stays empty. An id that once
    // belonged to somebody is not given to a computer.
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(4)), "4|PIP|141|0|0|");
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(5)), "5|ZORB|142|0|0|");
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(6)), "6|VOLTA|143|0|0|");
    EXPECT_EQ(utils->computerStrength(1), 0);
    EXPECT_EQ(utils->computerStrength(6), 3);
    // No family on top: this store had users before.
    EXPECT_EQ(utils->getUser(2), nullptr);
}

TEST_F(MainMenu, WelcomeBubbleTurnsIntoTheUsersBubbleWhoseSpotOpensTheUsersList) {
    start();
    TutorialAlert* welcome = bubble();
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->getParent(), menu);
    EXPECT_EQ(welcome->getLocalZOrder(), 99);
    EXPECT_EQ(welcome->getTextLabel()->getString(),
              "Welcome to Kinquest where you play fun puzzle games with friends and family!");
    EXPECT_LT(welcome->getPoint().x, 0) << "it points at nothing";
    EXPECT_EQ(welcome->getHand(), nullptr);
    // The flag is set as soon as the bubble is made, so a game that is left while the welcome
    // still shows does not greet the player again.
    EXPECT_EQ(settings().getInt(SettingsKeys::kTutorialGotoUsers), 1) << "stored before it shows";

    h.advance(0.5);
    tapNow(menu->getButton(MenuScene::kQuit)); // any tap, even on a button under it
    h.advance(0.3);
    EXPECT_EQ(h.find<QuitAlert>(), nullptr) << "the bubble took the tap";
    TutorialAlert* users = bubble();
    ASSERT_NE(users, nullptr);
    ASSERT_NE(users, welcome);
    EXPECT_EQ(users->getTextLabel()->getString(),
              "First step, I suggest you create your own player clicking on this icon.");
    EXPECT_EQ(users->getPoint(), (Vec2{90, 130}));
    // The bubble's point has to match the button's real place, or the spot would light up
    // something else. The line above pins the numbers, this one ties them to the layout.
    EXPECT_EQ(users->getPoint(), menu->buttonPosition(MenuScene::kUsers));

    h.advance(0.3);
    tapNow(users->getSpotButton());
    // First 0.3 s for the bubble to close, then 0.6 s for the pushed scene to slide in; the
    // button's action runs only after the bubble is done.
    h.advance(0.3 + 0.6);
    EXPECT_NE(h.find<UsersScene>(), nullptr);
    EXPECT_EQ(sceneCount(), 2u);
}

TEST_F(MainMenu, TutorialBubblesFollowOneAnotherAndEachIsStoredBeforeItShows) {
    struct Case {
        int create;        // "saved_tutorial_goto_create"
        int multi, single; // already shown
        const char* text;  // the bubble expected, nullptr for none
        Vec2 point;
        int side;
    };
    const float m = std::floor(win.height / 2);
    // The multiplayer bubble, 0254, needs a create value of exactly 1 and must not have been
    // shown. Otherwise the single player bubble, 0255, comes up unless it was shown already. So
    // {1, 0, 0} gives 0254, {1, 1, 0} gives 0255 and {1, 1, 1} gives none.
    const Case cases[] = {
        {0, 0, 0, "0255", {win.width / 2, m - 130}, -2}, // users list never opened: single player first
        {1, 0, 0, "0254", {win.width / 2, m}, -2},
        {2, 0, 0, "0255", {win.width / 2, m - 130}, -2}, // only exactly 1 counts
        {1, 1, 0, "0255", {win.width / 2, m - 130}, -2},
        {1, 1, 1, nullptr, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.create << c.multi << c.single);
        // Marks the welcome as shown; it would otherwise come before all the bubbles tested here.
        settings().setInt(SettingsKeys::kTutorialGotoUsers, 1);
        settings().setInt(SettingsKeys::kTutorialGotoCreate, c.create);
        settings().setInt(SettingsKeys::kTutorialGotoMulti, c.multi);
        settings().setInt(SettingsKeys::kTutorialGotoSingle, c.single);
        start();
        TutorialAlert* shown = bubble();
        if (!c.text) {
            EXPECT_EQ(shown, nullptr);
            continue;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getTextLabel()->getString(), LocalizedString(c.text, ""));
        EXPECT_EQ(shown->getPoint(), c.point);
        EXPECT_NE(shown->getHand(), nullptr);
        EXPECT_LT(shown->getBubbleBox()->getPositionX(), win.width / 2) << "side -2: the box left of centre";
        // The text key tells which of the two bubbles is up, and so which of the two settings must
        // have been stored by now.
        const bool multi = std::string(c.text) == "0254";
        EXPECT_EQ(
            settings().getInt(multi ? SettingsKeys::kTutorialGotoMulti : SettingsKeys::kTutorialGotoSingle),
            1);
        // A tap beside the spot only closes the bubble; the menu stays.
        h.advance(0.3);
        // The help button lies under the bubble. With the tap taken by the bubble, no help scene
        // is pushed and the count below stays at one.
        tapNow(menu->getButton(MenuScene::kHelp));
        h.advance(0.3 + 0.6);
        EXPECT_EQ(bubble(), nullptr);
        EXPECT_EQ(sceneCount(), 1u);
    }
}

TEST_F(MainMenu, ATapOnTheBubblesSpotRunsThePointedButton) {
    settings().setInt(SettingsKeys::kTutorialGotoUsers, 1);
    settings().setInt(SettingsKeys::kTutorialGotoCreate, 1);
    start();
    h.advance(0.5);
    ASSERT_NE(bubble(), nullptr);
    tapNow(bubble()->getSpotButton());
    h.advance(0.3 + 0.6);
    EXPECT_NE(h.find<MultiplayerScene>(), nullptr);
}

TEST_F(MainMenu, TheSinglePlayerBubbleComesAfterTheWelcomeWhenTheUsersListWasNeverOpened) {
    start();
    ASSERT_NE(bubble(), nullptr);
    // Taken out directly instead of tapped away, because a tap would bring up the users bubble
    // next, as the welcome test shows.
    bubble()->removeFromParent(); // the welcome, dismissed
    h.advance(0.5);
    press(MenuScene::kOptions);
    ASSERT_NE(h.find<OptionsScene>(), nullptr);
    backToMenu();
    ASSERT_NE(bubble(), nullptr);
    EXPECT_EQ(bubble()->getTextLabel()->getString(),
              "If you are alone and you want to train your brain, click on this button to check which games "
              "are available.");
    // The users list was not opened, so the multiplayer bubble was passed over. Its flag must stay
    // 0, or it could not show later.
    EXPECT_EQ(settings().getInt(SettingsKeys::kTutorialGotoMulti), 0);
}

TEST_F(MainMenu, OpeningAnimationBringsTheButtonsOutOfTheCentreAndTheTitleRocks) {
    skipTutorials();
    start();
    EXPECT_TRUE(menu->getMenuLayer()->isVisible());
    const Vec2 centre{std::floor(win.width / 2), std::floor(win.height / 2)};
    for (int i = 0; i < MenuScene::kButtonCount; ++i) {
        // All six buttons start on one point and fully transparent, so the first frame shows none
        // of them and they fade in while moving apart.
        EXPECT_EQ(menu->getButton(i)->getPosition(), centre) << i;
        EXPECT_EQ(menu->getButton(i)->getOpacity(), 0) << i;
    }
    EXPECT_EQ(menu->getLogo()->getOpacity(), 0);
    h.advance(0.5);
    // Listed by button index: help, options and users up the left side, quit at the right, then
    // the single and multiplayer buttons in the middle column, 130 apart.
    const Vec2 finals[] = {{90, 380},
                           {90, 255},
                           {90, 130},
                           {win.width - 90, 130},
                           {win.width / 2, centre.y - 130},
                           {win.width / 2, centre.y}};
    for (int i = 0; i < MenuScene::kButtonCount; ++i) {
        EXPECT_EQ(menu->getButton(i)->getPosition(), finals[i]) << i;
        EXPECT_EQ(menu->getButton(i)->getOpacity(), 255) << i;
        EXPECT_FLOAT_EQ(menu->getButton(i)->getScale(), 1) << i;
    }
    EXPECT_EQ(menu->getLogo()->getOpacity(), 255);
    EXPECT_EQ(menu->getTitle()->getOpacity(), 255);
    EXPECT_EQ(menu->getLogo()->getPosition(), (Vec2{centre.x, win.height}));
    EXPECT_EQ(menu->getTitle()->getPosition(), (Vec2{centre.x, win.height - 210}));
    // The title leans to -5 degrees in the first 1.6 s after the opening and is upright again 1.6
    // s later. Half a degree of slack covers the frame on which each motion begins.
    h.advance(1.6);
    EXPECT_NEAR(menu->getTitle()->getRotation(), -5, 0.5);
    h.advance(1.6);
    EXPECT_NEAR(menu->getTitle()->getRotation(), 0, 0.5);
}

TEST_F(MainMenu, TitlePictureFollowsTheLanguage) {
    skipTutorials();
    const std::pair<int, const char*> cases[] = {
        {0, "title_en.png"},  {5, "title_es.png"}, {3, "title_it.png"},  {7, "title_ru.png"},
        {2, "title_fr.png"},  {4, "title_de.png"}, {11, "title_pt.png"}, {12, "title_ar.png"},
        {20, "title_hi.png"}, {9, "title_en.png"}}; // Japanese has no texts of its own
    for (const auto& [language, picture] : cases) {
        SCOPED_TRACE(picture);
        // Set before the menu is built, since the picture is chosen at that moment from the
        // current language.
        ForceLanguage(language);
        start();
        EXPECT_EQ(menu->getTitle()->getSpriteFrame(), Sprite::findFrame(picture));
    }
}

// Back from the options, the menu shows what was chosen there: the title picture of the new
// language, and under calm motion a title and a board preview that hold still (they move again
// once calm motion is off).
TEST_F(MainMenu, BackFromTheOptionsTheTitleAndTheMotionFollowThem) {
    skipTutorials();
    ForceLanguage(kLanguageArabic);
    startSettled();
    auto* background = h.find<BackgroundAnim>();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->getBoardPreview(), nullptr);
    // How far the title turns and the preview moves over seven seconds (the preview's first leg of
    // five holds its place).
    auto motion = [&] {
        const Vec2 from = background->getBoardPreview()->getPosition();
        float turned = 0;
        // 35 samples of 0.2 s make the seven seconds. The largest turn is kept because the title
        // swings back to 0 and could look still if only its last angle were read.
        for (int i = 0; i < 35; ++i) {
            h.advance(0.2);
            turned = std::max(turned, std::fabs(menu->getTitle()->getRotation()));
        }
        const Vec2 to = background->getBoardPreview()->getPosition();
        return std::pair{turned, std::hypot(to.x - from.x, to.y - from.y)};
    };
    // Measured first without calm motion, which proves that the lambda notices movement; the zeros
    // expected later would mean nothing otherwise.
    const auto moving = motion();
    EXPECT_GT(moving.first, 2.0f) << "the title rocks";
    EXPECT_GT(moving.second, 10.0f) << "the preview pans";

    struct Step {
        int language;
        bool calm;
        const char* title;
    };
    // Starting from Arabic, each step picks a language different from the one before, so a title
    // picture that was not refreshed fails every time. The calm step lies between moving ones to
    // show the motion both stopping and starting again.
    for (const Step& s :
         {Step{kLanguageHindi, true, "title_hi.png"}, Step{kLanguageEnglish, false, "title_en.png"},
          Step{kLanguageHindi, false, "title_hi.png"}}) {
        SCOPED_TRACE(s.title);
        // An empty scene takes the place of the options. Covering the menu and coming back is
        // enough to run its code for later entries.
        push(Scene::create());
        ForceLanguage(s.language); // chosen in the options meanwhile
        Motion::setCalm(s.calm);
        backToMenu();
        EXPECT_EQ(menu->getTitle()->getSpriteFrame(), Sprite::findFrame(s.title));
        const auto [turned, panned] = motion();
        if (s.calm) {
            EXPECT_EQ(turned, 0.0f);
            EXPECT_EQ(panned, 0.0f);
            EXPECT_EQ(background->getLeftPiece()->getRotation(), 0.0f) << "the clouds hold still";
        } else {
            EXPECT_GT(turned, 2.0f);
            EXPECT_GT(panned, 10.0f);
        }
    }
}

TEST_F(MainMenu, CheckStatusFollowsTheFirstEntryAndEachLaterOne) {
    skipTutorials();
    for (int accept : {0, 1}) {
        SCOPED_TRACE(accept);
        settings().setInt(SettingsKeys::kAccept, accept);
        // Without a stored value the reads below fall back to 0, so a 1 can only have been written
        // by the check of this start.
        settings().remove(SettingsKeys::kDelayReward);
        start();
        // The check runs about 0.4 s after the start when accept is 0 and about 0.5 s when it is
        // 1. Each wait ends 0.05 s too early, and the 0.1 s that follows carries it past the
        // moment.
        h.advance(accept ? 0.45 : 0.35);
        EXPECT_EQ(settings().getInt(SettingsKeys::kDelayReward, 0), 0);
        h.advance(0.1);
        EXPECT_EQ(settings().getInt(SettingsKeys::kDelayReward, 0), 1);
    }
    settings().remove(SettingsKeys::kDelayReward);
    push(Scene::create());
    backToMenu();
    // On a later entry the check comes after about one second: nothing at 0.9 s, and done at 0.9 +
    // 0.15 = 1.05 s.
    h.advance(0.9);
    EXPECT_EQ(settings().getInt(SettingsKeys::kDelayReward, 0), 0);
    h.advance(0.15);
    EXPECT_EQ(settings().getInt(SettingsKeys::kDelayReward, 0), 1);
}

TEST_F(MainMenu, LaterEntriesRemakeTheTwoLabelsInTheCurrentLanguage) {
    skipTutorials();
    startSettled();
    const Label* before = menu->getButtonLabel(MenuScene::kSinglePlayer);
    EXPECT_EQ(before->getString(), "SINGLE PLAYER");
    push(Scene::create());
    ForceLanguage(12); // chosen in the options meanwhile
    backToMenu();
    for (int index : {MenuScene::kSinglePlayer, MenuScene::kMultiPlayer}) {
        SCOPED_TRACE(index);
        // Only the single and multiplayer buttons are GameButtons with a label of their own, which
        // the cast relies on; the loop must not be widened to the other indices.
        auto* button = static_cast<GameButton*>(menu->getButton(index));
        Label* label = menu->getButtonLabel(index);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getParent(), button);
        EXPECT_EQ(label->getString(),
                  LocalizedString(index == MenuScene::kSinglePlayer ? "0060" : "0061", ""));
        EXPECT_NE(label->getString(), index == MenuScene::kSinglePlayer ? "SINGLE PLAYER" : "MULTI PLAYER");
        EXPECT_TRUE(label->isSystemFont()) << "Arabic labels use the system font";
        EXPECT_EQ(label->getDimensions(), (Size{372, 66}));
        EXPECT_EQ(label->getPosition(), (Vec2{20, 20}));
        EXPECT_EQ(label->getFontSize(), 40);
        EXPECT_EQ(label->getOverflow(), Overflow::Shrink);
        // The new label is added as a further child and the built-in one is hidden. If both
        // showed, the old language would lie under the new one.
        EXPECT_FALSE(button->getLabel()->isVisible()) << "only the new label shows";
    }
    // A second return replaces the label again rather than piling them up.
    const size_t children = menu->getButton(MenuScene::kMultiPlayer)->getChildrenCount();
    push(Scene::create());
    backToMenu();
    EXPECT_EQ(menu->getButton(MenuScene::kMultiPlayer)->getChildrenCount(), children);
}

TEST_F(MainMenu, EachButtonStartsItsOwnScreen) {
    skipTutorials();
    struct Case {
        int index;
        bool (*shows)(const kqtest::Harness&);
        const char* tutorialKey; // stored 1 by the action, or nullptr
    };
    const Case cases[] = {
        {MenuScene::kHelp, [](const kqtest::Harness& h) { return h.find<HelpScene>() != nullptr; }, nullptr},
        {MenuScene::kOptions, [](const kqtest::Harness& h) { return h.find<OptionsScene>() != nullptr; },
         nullptr},
        {MenuScene::kUsers, [](const kqtest::Harness& h) { return h.find<UsersScene>() != nullptr; },
         SettingsKeys::kTutorialGotoUsers},
        {MenuScene::kMultiPlayer,
         [](const kqtest::Harness& h) { return h.find<MultiplayerScene>() != nullptr; },
         SettingsKeys::kTutorialGotoMulti},
    };
    startSettled();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        if (c.tutorialKey) {
            // Reset to 0 because skipTutorials or an earlier case may have stored a 1, which would
            // hide an action that stores nothing.
            settings().setInt(c.tutorialKey, 0);
        }
        Audio::clearRecordedCalls();
        // Cleared so that the check below can tell whether the action itself made the menu the
        // delegate again. All the actions here do, except help.
        WrapperX::sharedWrapperX()->setDelegate(nullptr);
        press(c.index);
        EXPECT_TRUE(c.shows(h));
        EXPECT_EQ(sceneCount(), 2u);
        EXPECT_EQ(timesPlayed("sfx_trans_in.mp3"), 1);
        if (c.tutorialKey) {
            EXPECT_EQ(settings().getInt(c.tutorialKey), 1);
        }
        // The cast picks the delegate part of the menu, whose address can differ from that of the
        // menu itself; the bridge stores the former.
        EXPECT_EQ(WrapperX::sharedWrapperX()->getDelegate() == static_cast<WrapperXDelegate*>(menu),
                  c.index != MenuScene::kHelp);
        backToMenu();
        EXPECT_FALSE(menu->isLeaving()) << "entering clears the leaving flag";
    }
}

TEST_F(MainMenu, SinglePlayerSeatsTheSinglePlayerAndPlaysAGameTheme) {
    skipTutorials();
    startSettled();
    settings().setInt(SettingsKeys::kTutorialGotoSingle, 0); // the action stores it too
    // Seats left over from another match. The action has to overwrite all five, not only the
    // first.
    utils->roster = {3, 4, 5, 6, 7};
    // The theme follows the remainder of the draw by three: 0 gives the first, 4 leaves 1 and
    // gives the second, 2 gives the third. The 4 shows that larger draws wrap round.
    const std::pair<uint32_t, const char*> draws[] = {
        {0, "music_game1.mp3"}, {4, "music_game2.mp3"}, {2, "music_game3.mp3"}};
    for (const auto& [draw, theme] : draws) {
        SCOPED_TRACE(theme);
        Audio::clearRecordedCalls();
        h.scriptRandom({draw});
        press(MenuScene::kSinglePlayer);
        // Seat one gets 150, the single player, and the zeros are empty seats, which is why the
        // board below counts one player.
        EXPECT_EQ(utils->roster, (std::array<int, 5>{150, 0, 0, 0, 0}));
        EXPECT_EQ(played(AudioOp::PlayMusic), std::vector<std::string>{theme});
        GameScene* board = h.find<GameScene>();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->getMatch().numPlayers(), 1);
        EXPECT_EQ(settings().getInt(SettingsKeys::kTutorialGotoSingle), 1);
        backToMenu();
    }
}

TEST_F(MainMenu, TwoQuickTapsOnDifferentButtonsStartOnlyTheFirstAction) {
    skipTutorials();
    startSettled();
    freshPress();
    h.tap(menu->getButton(MenuScene::kOptions));
    h.tap(menu->getButton(MenuScene::kHelp));
    h.advance(0.6);
    EXPECT_EQ(sceneCount(), 2u);
    EXPECT_NE(h.find<OptionsScene>(), nullptr);
    EXPECT_EQ(timesPlayed("sfx_trans_in.mp3"), 1);

    // Even a press the debounce would take is ignored while the menu is on its way out.
    backToMenu();
    freshPress();
    // Called directly, with the debounce reset before each call, so the leaving flag is all that
    // can stop the second action. It is set by the first call, before the pushed scene has
    // arrived.
    menu->gotoMenu(MenuScene::kUsers);
    freshPress();
    menu->gotoMenu(MenuScene::kHelp);
    h.advance(0.6);
    EXPECT_NE(h.find<UsersScene>(), nullptr);
    EXPECT_EQ(h.find<HelpScene>(), nullptr);
    EXPECT_EQ(sceneCount(), 2u);
}

TEST_F(MainMenu, BackKeyOpensTheExitDialogAndClosesItWhenItIsOpen) {
    skipTutorials();
    startSettled();
    freshPress();
    h.pressBack();
    QuitAlert* first = h.find<QuitAlert>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), menu);
    // The other actions lead away from the menu and set this flag. Were it set here, the menu
    // would ignore its buttons after the player answers no.
    EXPECT_FALSE(menu->isLeaving()) << "the quit action keeps the menu usable";
    h.advance(0.3);

    freshPress();
    h.pressBack();
    h.advance(0.3);
    EXPECT_EQ(h.find<QuitAlert>(), nullptr);
    // Closing the dialog with the back key counts as no, so the game must still be running.
    EXPECT_FALSE(Director::instance().hasEnded());

    freshPress();
    h.pressBack();
    QuitAlert* second = h.find<QuitAlert>();
    ASSERT_NE(second, nullptr);
    h.advance(0.3);
    // The quit button does the same as the back key, and yes ends the game.
    tapNow(second->getYesButton());
    EXPECT_TRUE(Director::instance().hasEnded());
}

TEST_F(MainMenu, TapsBesideTheButtonsDoNothing) {
    skipTutorials();
    startSettled();
    tapNow(menu->getTitle());
    // A point low in the middle, under both big buttons and between the side ones, where nothing
    // takes the tap.
    h.tapAt({win.width / 2, 30});
    h.advance(0.6);
    EXPECT_EQ(sceneCount(), 1u);
    EXPECT_EQ(h.find<QuitAlert>(), nullptr);
    EXPECT_EQ(timesPlayed("sfx_trans_in.mp3"), 0);
}

TEST_F(MainMenu, AMenuThatGoesAwayLeavesTheHostBridgeWithoutADelegate) {
    skipTutorials();
    start();
    WrapperX* bridge = WrapperX::sharedWrapperX();
    EXPECT_EQ(bridge->getDelegate(), static_cast<WrapperXDelegate*>(menu));
    // Nothing holds the menu any more once the new scene runs, so its destructor gets to clear the
    // bridge. Otherwise the bridge, which outlives every scene, would call into a freed menu.
    run(Scene::create); // the menu is replaced and freed
    h.step();
    EXPECT_EQ(bridge->getDelegate(), nullptr);

    // A menu that is no longer the delegate leaves the other one in place.
    start();
    WrapperXDelegate other;
    // Put in place after the menu has registered itself, so the menu going away finds a delegate
    // that is not its own and must not clear it.
    bridge->setDelegate(&other);
    run(Scene::create);
    h.step();
    EXPECT_EQ(bridge->getDelegate(), &other);
    // The other delegate lives on this test's stack, so the shared bridge has to let go of it
    // before the test returns.
    bridge->setDelegate(nullptr);
}

} // namespace
