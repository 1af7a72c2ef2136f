// A computer's turn in a match: it runs by itself from the dice dialog to the next player's turn,
// plays its minigame itself, and never acts in a person's turn or while the pause dialog is open.
#include "board/ComputerTurn.hpp"
#include "board/PauseAlert.hpp"
#include "board/TurnAlert.hpp"
#include "engine/text/Label.hpp"
#include "minigames/MinigameScene.hpp"
#include "minigames/computer/ComputerPlayer.hpp"
#include "tests/board/BoardFixture.hpp"

#include <filesystem>
#include <set>

using namespace engine;

namespace {

struct ComputerTurns : kqtest::BoardTest {
    int person = -1;   // play-order index of the person
    int computer = -1; // ... and of VOLTA, the hard computer

    // A match of one person and VOLTA on board 1, every tile a Numbers game.
    void SetUp() override {
        BoardTest::SetUp();
        User anna{-1, "ANNA", 112, 0, 0};
        utils->editUser(-1, &anna);
        utils->addComputerUsers();
        const int volta = utils->users.back().id;
        utils->roster = {anna.id, volta, 0, 0, 0};
        utils->chosenBoard = 1;
        Director::instance().runWithScene(GameScene::scene());
        board = h.find<GameScene>();
        ASSERT_NE(board, nullptr);
        h.step();
        freezeBuildings();
        setAllBuildings(5);
        for (int i = 0; i < 2; ++i) {
            (player(i).itemId == volta ? computer : person) = i;
        }
        ASSERT_NE(board->getComputerTurn(), nullptr);
    }
    PauseAlert* pause() const { return h.find<PauseAlert>(); }
    // Runs frames without drawing until pred holds or limit virtual seconds have passed.
    template <typename Pred> bool runUntil(Pred pred, double limit) {
        Director::instance().stopAnimation();
        bool ok = pred();
        for (double t = 0; !ok && t < limit; t += 1.0 / 60) {
            h.step();
            ok = pred();
        }
        Director::instance().startAnimation();
        h.step();
        return ok;
    }
};

// From its dice dialog (with its name) to the person's next dice dialog: no tap, every step seen,
// the minigame played by the computer itself.
TEST_F(ComputerTurns, AComputersTurnRunsByItselfToTheNextPersonsTurn) {
    beginTurn(computer);
    ASSERT_NE(board->turnAlert, nullptr);
    EXPECT_EQ(board->turnAlert->getTitleLabel()->getString(), "VOLTA");
    EXPECT_FALSE(board->turnAlert->getButtonMenu()->isVisible()) << "no GO! for anyone to press";
    std::set<TurnPhase> phases;
    bool computerPlayed = false;
    bool rollingShot = false;
    const bool reached = runUntil(
        [&] {
            phases.insert(match().phase());
            if (auto* game = h.find<MinigameScene>()) {
                computerPlayed = computerPlayed || h.find<ComputerPlayer>() != nullptr;
                (void)game;
            }
            if (!rollingShot && board->turnAlert && board->turnAlert->getDiceLayer()->isVisible()) {
                rollingShot = true;
                std::filesystem::create_directories(std::string(KQ_BUILD_DIR) + "/shots/computer");
                Director::instance().startAnimation();
                h.step();
                EXPECT_TRUE(h.screenshot(std::string(KQ_BUILD_DIR) + "/shots/computer/computer_dice.png"));
                Director::instance().stopAnimation();
            }
            return match().currentPlayer() == person && match().phase() == TurnPhase::AwaitingThrow &&
                   board->turnAlert != nullptr;
        },
        200);
    ASSERT_TRUE(reached) << "stuck in phase " << static_cast<int>(match().phase());
    for (const TurnPhase p : {TurnPhase::AwaitingThrow, TurnPhase::Moving, TurnPhase::ChoosingDifficulty,
                              TurnPhase::InMinigame, TurnPhase::ShowingResult, TurnPhase::TurnEnded}) {
        EXPECT_TRUE(phases.count(p)) << "phase " << static_cast<int>(p) << " was never seen";
    }
    EXPECT_TRUE(computerPlayed) << "the computer's minigame had no computer player";
    EXPECT_TRUE(rollingShot);
}

// In a person's turn nothing moves by itself; in the computer's, the pause dialog stops its clock,
// and the people's taps on its dialog change nothing.
TEST_F(ComputerTurns, NoComputerActsInAPersonsTurnOrBehindThePause) {
    beginTurn(person);
    h.advance(30);
    EXPECT_EQ(match().phase(), TurnPhase::AwaitingThrow);
    ASSERT_NE(board->turnAlert, nullptr);
    EXPECT_FALSE(board->turnAlert->getDiceLayer()->isVisible());
    EXPECT_EQ(board->getComputerTurn()->getWaited(), 0);

    beginTurn(computer);
    TurnAlert* dice = board->turnAlert;
    ASSERT_NE(dice, nullptr);
    // A person's taps where GO! was change nothing.
    utils->lastPressTime = 0;
    h.tap(dice->getMainButton());
    EXPECT_FALSE(dice->getDiceLayer()->isVisible());
    utils->lastPressTime = 0;
    h.pressBack();
    h.step();
    ASSERT_NE(pause(), nullptr) << "the pause dialog opens in a computer's turn";
    const float waited = board->getComputerTurn()->getWaited();
    ASSERT_LT(waited, ComputerTurn::kGoDelay);
    h.advance(20);
    EXPECT_EQ(board->getComputerTurn()->getWaited(), waited) << "the computer's clock ran behind the pause";
    EXPECT_FALSE(dice->getDiceLayer()->isVisible());
    EXPECT_EQ(match().phase(), TurnPhase::AwaitingThrow);
    pause()->closeAlert(PauseAlert::kContinue);
    h.advance(ComputerTurn::kGoDelay + 0.2);
    ASSERT_TRUE(dice->getDiceLayer()->isVisible()) << "the dice rolls once the pause is over";
    // The rolling dice takes no tap of the people either: it stops when the computer stops it.
    utils->lastPressTime = 0;
    h.tap(dice->getTapArea());
    EXPECT_EQ(dice->getThrow(), 0);
    h.advance(ComputerTurn::kRollTime + 0.2);
    EXPECT_NE(dice->getThrow(), 0) << "the computer threw";
}

// The final round: the computer's "GO!" comes by itself and it plays the final Memory game on
// screen, with no skip; its score goes to its progress like anyone's, and the podium follows.
TEST_F(ComputerTurns, AComputerPlaysItsFinalGameLikeAnyone) {
    setAllBuildings(-1);
    const int last = match().numPlayers() - 1;
    editMatch([&](MatchState& s) {
        for (MatchPlayer& p : s.players) {
            p.tile = s.lastTile;
        }
        s.currentPlayer = last;
        s.phase = TurnPhase::TurnEnded;
    });
    utils->lastPressTime = 0;
    board->nextTurn();
    ASSERT_TRUE(match().isFinalRound());
    bool computerPlayed = false;
    for (int turns = 0; turns < 2 && !match().isOver(); ++turns) {
        if (match().currentPlayer() == person) {
            h.advance(0.6);
            board->turnAlert->startRolling();
            h.advance(1.7);
            board->closeMinigame(2, 7);
            Director::instance().popScene();
            h.step(2);
            continue;
        }
        const int before = match().progress(computer);
        ASSERT_TRUE(runUntil(
            [&] {
                if (h.find<MinigameScene>() && h.find<ComputerPlayer>()) {
                    computerPlayed = true;
                    EXPECT_EQ(h.find<ComputerPlayer>()->getSkipButton(), nullptr)
                        << "no skip in the final game";
                }
                return match().isOver() || match().currentPlayer() != computer;
            },
            150));
        EXPECT_GE(match().progress(computer), before) << "the score is added to the progress";
    }
    EXPECT_TRUE(computerPlayed);
    EXPECT_TRUE(match().isOver());
}

} // namespace
