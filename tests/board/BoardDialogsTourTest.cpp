// A picture tour of the game bar, every board dialog and the podium in the nine languages, written
// into the build folder (board-tour/) for people to look at, and checked as it is drawn: every label
// inside the window and covered by no button and no other label.
#include "board/BonusAlert.hpp"
#include "board/GameoverScene.hpp"
#include "board/LevelAlert.hpp"
#include "board/MinigameAlert.hpp"
#include "board/PauseAlert.hpp"
#include "board/ResultAlert.hpp"
#include "core/Languages.hpp"
#include "tests/board/DialogsFixture.hpp"
#include "tests/support/LayoutCheck.hpp"

#include <filesystem>

using namespace engine;

namespace {

// Runs once per language index. SetUp forces the language, a test builds a match by hand and opens
// one dialog after another, and shoot writes each picture and reports layout faults. closeAll goes
// between dialogs, so that the one before neither shows in the next picture nor counts in its
// layout check.
struct Tour : kqtest::DialogsTest, ::testing::WithParamInterface<int> {
    std::string language;

    void SetUp() override {
        DialogsTest::SetUp();
        ForceLanguage(GetParam());
        // The code ends each file name, so the nine runs share one folder without overwriting each
        // other's pictures.
        language = languageTexts(GetParam()).code;
        std::filesystem::create_directories(KQ_TOUR_DIR);
    }
    void shoot(const std::string& name) {
        h.step();
        EXPECT_TRUE(h.screenshot(std::string(KQ_TOUR_DIR) + "/" + name + "_" + language + ".png")) << name;
        // Faults are added as non-fatal failures, so one bad label does not keep the later
        // pictures from being written.
        for (const std::string& fault : kqtest::layoutFaults(h.scene(), Director::instance().getWinSize())) {
            ADD_FAILURE() << name << " in " << language << ": " << fault;
        }
    }
    // A five-player match with some progress, badges and a shortcut on offer for the first player.
    void startBusyMatch() {
        startMatch(1, 5);
        freezeBuildings();
        dropTurnAlert();
        // Two players share tile 14, so the tour also covers equal positions. The bonuses use each
        // of 19, 20 and 21 once, and 0 leaves a player without one.
        const int tiles[] = {1, 14, 9, 14, 20};
        const int modifiers[] = {-1, 2, 0, 3, -2};
        const int bonuses[] = {21, 0, 19, 20, 0};
        editMatch([&](MatchState& s) {
            for (size_t i = 0; i < 5; ++i) {
                s.players[i].tile = tiles[i];
                s.players[i].modifier = modifiers[i];
                s.players[i].bonus = bonuses[i];
            }
        });
        setCurrent(0);
        // The edits above change only the match's state, so the bar has to be told to read it
        // again before a picture is taken.
        board->gameBar->updateBar();
    }
    void closeAll() {
        for (GenericAlert* alert : h.findAll<GenericAlert>()) {
            alert->removeFromParent();
        }
        h.step();
    }
};

} // namespace

TEST_P(Tour, BarAndDice) {
    startBusyMatch();
    h.advance(1.0);
    shoot("bar");

    TokenItem* token = board->tokens[0];
    board->turnAlert = show(TurnAlert::createTurnAlert(0, token, board, player(0).modifier, player(0).bonus));
    shoot("dice_ready");
    freshPress();
    h.tap(board->turnAlert->getMainButton());
    h.advance(0.5);
    shoot("dice_rolling");
    freshPress();
    // Set before the tap that stops the dice, as throwDice does, because the throw is decided by
    // that tap.
    nextFace(4); // even: the offered shortcut opens
    h.tap(board->turnAlert->getTapArea());
    h.advance(0.2);
    shoot("dice_stopped");
}

TEST_P(Tour, TileDialogs) {
    startBusyMatch();
    TokenItem* token = board->tokens[0];
    show(LevelAlert::createLevelAlert(0, token, board, 2));
    shoot("level_memory");
    closeAll();
    show(MinigameAlert::createMinigameAlert(0, token, board, 18));
    shoot("minigame_jolly");
    closeAll();
    for (int kind : {19, 20, 21}) {
        show(BonusAlert::createBonusAlert(0, token, board, kind));
        shoot("bonus_" + std::to_string(kind));
        closeAll();
    }
}

TEST_P(Tour, ResultAndPause) {
    startBusyMatch();
    TokenItem* token = board->tokens[0];
    show(ResultAlert::createResultAlert(0, token, board, 2, 3));
    shoot("result_win");
    closeAll();
    // startBusyMatch left this player with bonus 21. It becomes 19 for the shielded loss and is
    // cleared to 0 further down, so that the plain loss is drawn without a shield.
    editMatch([](MatchState& s) { s.players[0].bonus = 19; });
    show(ResultAlert::createResultAlert(0, token, board, 4, -2));
    shoot("result_shielded");
    closeAll();
    editMatch([](MatchState& s) { s.players[0].bonus = 0; });
    show(ResultAlert::createResultAlert(0, token, board, 7, -1));
    shoot("result_lost");
    closeAll();
    show(PauseAlert::createPauseAlert(board));
    shoot("pause");
}

TEST_P(Tour, SinglePlayer) {
    startSinglePlayer();
    h.advance(0.5);
    shoot("single_minigames");
    show(ResultAlert::createResultAlert(0, board->tokens[0], board, 5, 2));
    shoot("single_result");
}

TEST_P(Tour, Podium) {
    startBusyMatch();
    setTile(1, match().lastTile());
    Director::instance().pushScene(GameoverScene::createScene(board, 0));
    h.step();
    double now = 0;
    // These are moments since the podium opened, while advance takes a duration, so each pass
    // moves on by the difference: 2.0, 2.2, 1.3 and 2.5 s. The file names carry tenths of a
    // second: 20, 42, 55 and 80.
    for (double at : {2.0, 4.2, 5.5, 8.0}) {
        h.advance(at - now);
        now = at;
        shoot("podium_" + std::to_string(static_cast<int>(at * 10)));
    }
}

INSTANTIATE_TEST_SUITE_P(NineLanguages, Tour, ::testing::ValuesIn(kLanguageCycle),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest needs parameter names that are unique and made of
                             // letters, digits and underscores, so the language codes have to keep
                             // to that.
                             return std::string(languageTexts(info.param).code);
                         });
