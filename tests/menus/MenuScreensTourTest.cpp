// A picture tour of every menu screen in the nine languages, written into the build folder
// (tour/menus_<screen>_<language>.png) for people to look at, and checked as it is drawn: every
// label inside the window and covered by no button and no other label.
#include "board/MatchDocument.hpp"
#include "board/SavedMatchCheck.hpp"
#include "board/model/Match.hpp"
#include "core/SavedMatch.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/text/TextBox.hpp"
#include "menus/BoardScene.hpp"
#include "menus/HelpScene.hpp"
#include "menus/MenuScene.hpp"
#include "menus/MultiplayerScene.hpp"
#include "menus/NameScene.hpp"
#include "menus/OptionsScene.hpp"
#include "menus/ResumeAlert.hpp"
#include "menus/UsersScene.hpp"
#include "tests/menus/MenuScenesFixture.hpp"
#include "tests/support/LayoutCheck.hpp"
#include "ui/GameButton.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/ScrollItem.hpp"
#include "ui/TutorialAlert.hpp"

#include <filesystem>

using namespace engine;

namespace {

// Runs four tests once per language. Each puts scenes up alone with show, taps its way to a state
// and hands it to shoot, which draws a single frame, saves it and turns each layout fault into a
// test failure. The profiles, the roster, the saved match and the tutorial marks live in Utils and
// the settings, so they outlast a show; the order of the shots inside a test therefore matters.
// Node pointers do not outlast it and must be looked up again.
struct Language {
    int index;
    const char* code;
};

struct MenuTour : kqtest::MenuScenesTest, ::testing::WithParamInterface<Language> {
    void SetUp() override {
        MenuScenesTest::SetUp();
        std::filesystem::create_directories(KQ_TOUR_DIR);
        // Comes after the base SetUp, which purges the string cache. The device stays English in
        // every case, so this call alone decides the language on screen.
        ForceLanguage(GetParam().index);
    }
    // Runs a scene alone and lets its entrance finish.
    template <typename Make> void show(Make make, double settle = 1.4) {
        // The reset inside run frees the scene before, so pointers found earlier into that scene
        // are dead from here on.
        run(make);
        h.advance(settle);
    }
    // Draws one frame and writes it.
    void shoot(const std::string& screen) {
        // Drawing is off for the rest of the tour. It is switched on for just this step, and the
        // screenshot then reads the frame that was drawn.
        Director::instance().startAnimation();
        h.step();
        Director::instance().stopAnimation();
        const std::string path =
            std::string(KQ_TOUR_DIR) + "/menus_" + screen + "_" + GetParam().code + ".png";
        EXPECT_TRUE(h.screenshot(path)) << path;
        // The failures here are not fatal: one crowded label is reported and the remaining screens
        // are still drawn.
        for (const std::string& fault : kqtest::layoutFaults(h.scene(), win)) {
            ADD_FAILURE() << screen << " in " << GetParam().code << ": " << fault;
        }
    }
};

// Relies on the fresh settings store: each bubble is marked as shown once it has appeared, so
// every new menu goes on to the next one, until the last menu stands without any.
TEST_P(MenuTour, MainMenu) {
    // The first start: the welcome bubble, then the one pointing at the users button.
    show(MenuScene::scene, 0.6);
    shoot("main_welcome");
    freshPress();
    h.tapAt({win.width / 2, win.height / 2});
    h.advance(0.4);
    shoot("main_users_bubble");
    // Back from the users list: the multi-player bubble, then the single-player one.
    settings().setInt(SettingsKeys::kTutorialGotoCreate, 1);
    show(MenuScene::scene, 0.6);
    shoot("main_multi_bubble");
    show(MenuScene::scene, 0.6);
    shoot("main_single_bubble");
    show(MenuScene::scene);
    shoot("main");
    freshPress();
    // With no dialog open, the back key on the main menu brings up the question about quitting.
    h.pressBack();
    h.advance(0.3);
    shoot("main_quit");
}

TEST_P(MenuTour, UsersAndEditor) {
    show(MenuScene::scene, 0.1); // the ready-made family, named in this language
    show(UsersScene::scene, 0.6);
    shoot("users_bubble");
    // The same scene a second time: its bubble has been shown by now and no longer covers the
    // list.
    show(UsersScene::scene);
    shoot("users");
    auto* users = h.find<UsersScene>();
    ASSERT_NE(users, nullptr);
    auto* card = dynamic_cast<ScrollItem*>(users->getList()->getContainer()->getChildByTag(2));
    ASSERT_NE(card, nullptr);
    tapNow(card->getDeleteButton());
    h.advance(0.3);
    shoot("users_delete");

    // The scene is made inside the lambda so that run can call it after its reset, which would
    // drop actions started earlier. An existing user opens the editor filled in; nullptr opens it
    // for a new profile.
    show([this] { return NameScene::createScene(utils->getUser(1)); });
    shoot("editor");
    show([] { return NameScene::createScene(nullptr); });
    shoot("editor_new");
    auto* editor = h.find<NameScene>();
    ASSERT_NE(editor, nullptr);
    // No name has been typed yet, so the press raises a dialog, which has to be closed before the
    // editor can be used again.
    tapNow(editor->getYesButton());
    h.advance(0.3);
    shoot("editor_dialog");
    ASSERT_NE(h.find<GenericAlert>(), nullptr);
    tapNow(h.find<GenericAlert>()->getMainButton());
    h.advance(0.3);
    // Set directly instead of typed, to get accents, a hyphen, spaces and digits into one picture.
    editor->getTextBox()->setText("Ünal-Zoë 99 x");
    shoot("editor_typed");
    tapNow(editor->getBigCard());
    h.advance(0.1);
    shoot("editor_characters");

    // A long list: the profile added at its end from the editor is scrolled into view on return.
    for (const char* name : {"ANNA", "BEN", "CLEO"}) {
        // The id -1 asks editUser for a new profile; the id it was given is written back into
        // user.
        User user{-1, name, 110, 0, 0};
        utils->editUser(-1, &user);
    }
    show(UsersScene::scene);
    push(NameScene::createScene(nullptr));
    // Stored straight through Utils while the users list waits beneath the editor; popScene then
    // returns to that list.
    User added{-1, "ZOE", 120, 0, 0};
    utils->editUser(-1, &added);
    Director::instance().popScene();
    h.advance(0.6);
    shoot("users_added");

    // Passing nullptr removes the profile from utils->users, so the loop walks a copy; walking the
    // live vector would use invalid iterators.
    for (const User& user : std::vector<User>(utils->users)) {
        utils->editUser(user.id, nullptr);
    }
    show(UsersScene::scene);
    shoot("users_empty");
}

TEST_P(MenuTour, MatchSetUp) {
    // Run only for the ready-made profiles that come with the menu; the roster ids below refer to
    // them.
    show(MenuScene::scene, 0.1);
    // A plain name, a long one with an apostrophe and an accent, and a single Greek letter, to try
    // the cards with very different widths.
    for (const char* name : {"ANNA", "GRANDMA'S ÉCLAIR", "Ω"}) {
        User user{-1, name, 120, 3, 1};
        utils->editUser(-1, &user);
    }
    show(MultiplayerScene::scene);
    shoot("players");
    auto* players = h.find<MultiplayerScene>();
    ASSERT_NE(players, nullptr);
    // One entry per seat, 0 for an empty one: here the first and third are taken. The scene does
    // not see this write by itself, hence refreshPage.
    utils->roster = {1, 0, 5, 0, 0};
    players->refreshPage();
    h.advance(0.1);
    shoot("players_seated");
    auto* card = dynamic_cast<ScrollItem*>(players->getList()->getContainer()->getChildren().front());
    ASSERT_NE(card, nullptr);
    tapNow(card->getSelectButton());
    h.advance(0.1);
    shoot("players_picking");
    // One player alone, so that the play button answers with a message instead of going on to the
    // boards.
    utils->roster = {1, 0, 0, 0, 0};
    show(MultiplayerScene::scene);
    players = h.find<MultiplayerScene>();
    ASSERT_NE(players, nullptr);
    tapNow(players->getPlayButton());
    h.advance(0.3);
    shoot("players_not_enough");
    // The family seated, so the list starts at the computers' cards; then computers alone.
    utils->roster = {1, 2, 3, 0, 0};
    show(MultiplayerScene::scene);
    players = h.find<MultiplayerScene>();
    ASSERT_NE(players, nullptr);
    utils->roster = {1, 2, 3, 0, 0};
    players->refreshPage();
    h.advance(0.1);
    shoot("players_computers");
    // Enough players this time, but all of them computers, which the play button turns down as
    // well.
    utils->roster = {5, 6, 7, 0, 0};
    players->refreshPage();
    tapNow(players->getPlayButton());
    h.advance(0.3);
    shoot("players_only_computers");
    show(BoardScene::scene);
    shoot("boards");
    for (const User& user : std::vector<User>(utils->users)) {
        utils->editUser(user.id, nullptr);
    }
    show(MultiplayerScene::scene);
    shoot("players_empty");
}

TEST_P(MenuTour, OptionsAndHelp) {
    show(OptionsScene::scene);
    shoot("options");
    show(HelpScene::scene, 0.6);
    shoot("help_00");
    for (int page : {5, 19}) {
        auto* help = h.find<HelpScene>();
        ASSERT_NE(help, nullptr);
        // The counter ends the loop, not a number of taps. The second round goes on from page 5 up
        // to 19.
        while (help->getPageCounter() < page) {
            h.tapAt({win.width / 2, win.height / 2});
        }
        h.advance(0.6);
        shoot(page == 5 ? "help_05" : "help_19");
    }
}

TEST_P(MenuTour, SavedMatch) {
    show(MenuScene::scene, 0.1);
    std::vector<Match::Seat> seats;
    for (const char* name : {"GRANDMA'S ÉCLAIR", "Ω"}) {
        User user{-1, name, 120, 3, 1};
        utils->editUser(-1, &user);
    }
    for (const User& user : utils->users) {
        // The second value counts from 1, since the size is read before the new seat is added: 1,
        // 2, 3 and so on.
        seats.push_back({user.id, static_cast<int>(seats.size()) + 1});
    }
    // A match takes exactly five seats: longer lists are cut here and shorter ones filled with
    // default seats.
    seats.resize(5);
    const int board = 5;
    SavedMatch::store(writeMatchDocument(Match(board, seats, finishOfMap(boardMapFile(board)), 3).state()));
    // Cleared before each menu that is to react to the stored match, as the menus share this flag.
    utils->savedMatchOffered = false;
    skipTutorials();
    show(MenuScene::scene, 0.9);
    shoot("saved_match");
    auto* offer = h.find<ResumeAlert>();
    ASSERT_NE(offer, nullptr);
    tapNow(offer->getNewMatchButton());
    h.advance(0.3);
    shoot("saved_match_new");

    // A document that breaks off after its first character, to get the menu's refusal.
    SavedMatch::store("{");
    utils->savedMatchOffered = false;
    show(MenuScene::scene, 0.9);
    shoot("saved_match_refused");

    // Stored again because the broken document replaced the first one. Deleting a profile seated
    // in a saved match gets a warning of its own.
    SavedMatch::store(writeMatchDocument(Match(board, seats, finishOfMap(boardMapFile(board)), 3).state()));
    show(UsersScene::scene);
    auto* card = dynamic_cast<ScrollItem*>(h.find<UsersScene>()->getList()->getContainer()->getChildByTag(0));
    ASSERT_NE(card, nullptr);
    tapNow(card->getDeleteButton());
    h.advance(0.3);
    shoot("users_delete_saved_match");
}

// The index goes to ForceLanguage. The code ends both the picture's file name and the test's name,
// so it must be unique and hold only characters that GoogleTest allows in names.
INSTANTIATE_TEST_SUITE_P(NineLanguages, MenuTour,
                         ::testing::Values(Language{0, "en"}, Language{2, "fr"}, Language{3, "it"},
                                           Language{4, "de"}, Language{5, "es"}, Language{11, "pt"},
                                           Language{7, "ru"}, Language{12, "ar"}, Language{20, "hi"}),
                         [](const auto& info) { return std::string(info.param.code); });

} // namespace
