// The questions that stand between a player and a lost match on the board: the pause dialog says the
// match stays saved, and replay asks before it throws the match away; "no" keeps everything.
#include "board/PauseAlert.hpp"
#include "core/SavedMatch.hpp"
#include "engine/scene/Sprite.hpp"
#include "tests/board/DialogsFixture.hpp"
#include "ui/QuitAlert.hpp"

using namespace engine;

namespace {

struct MatchQuestions : kqtest::DialogsTest {
    // Every test starts on a board without an open dialog and with the debounce cleared, so the
    // first press goes to the board's own controls.
    void SetUp() override {
        DialogsTest::SetUp();
        startMatch(2, 3);
        freezeBuildings();
        dropTurnAlert();
        freshPress();
    }
    // Opens the dialog by the real button and waits 0.3 s for it to slide in, so its buttons can
    // be tapped. The result is null if no dialog opened.
    PauseAlert* openPause() {
        freshPress();
        h.tap(board->gameBar->getPauseButton());
        h.advance(0.3);
        return h.find<PauseAlert>();
    }
};

} // namespace

TEST_F(MatchQuestions, ThePauseDialogSaysTheMatchStaysSaved) {
    PauseAlert* pause = openPause();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getTextLabel()->getString(), "The match is saved: you can continue it later.");
    EXPECT_TRUE(pause->getTextLabel()->isVisible());
}

TEST_F(MatchQuestions, ReplayAsksAndNoOrTheBackKeyKeepsTheMatchAndThePauseDialog) {
    // A text that no real match would write. If it is still in the store at the end, the saved
    // match was neither dropped nor overwritten.
    ASSERT_TRUE(SavedMatch::store("{\"the match so far\":1}"));
    // Holds the board alive for the whole test, so a new board cannot be given the same address
    // and pass for the old one in the comparison below.
    RefPtr<GameScene> before(board);
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "the back key" : "no");
        PauseAlert* pause = openPause();
        ASSERT_NE(pause, nullptr);
        freshPress();
        h.tap(pause->getReplayButton());
        h.advance(0.3);
        QuitAlert* question = pause->getReplayQuestion();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->getTitleLabel()->getString(), "CONFIRM?");
        EXPECT_EQ(question->getTextLabel()->getString(),
                  "Start this match again? The moves so far will be lost.");
        freshPress();
        if (byBackKey) {
            h.pressBack();
        } else {
            h.tap(question->getNoButton());
        }
        h.advance(0.5);
        EXPECT_EQ(question->getParent(), nullptr) << "the question closed";
        EXPECT_EQ(pause->getParent(), board) << "the pause dialog stays";
        EXPECT_EQ(h.find<GameScene>(), before.get()) << "the same match goes on";
        EXPECT_EQ(SavedMatch::document(), "{\"the match so far\":1}");
        freshPress();
        // Closes the pause dialog through its continue choice, so that the second round opens a
        // new one and does not find this one.
        pause->closeAlert(PauseAlert::kContinue);
        h.advance(0.5);
    }
}

TEST_F(MatchQuestions, YesToReplayDropsTheSavedMatchAndStartsAgain) {
    ASSERT_TRUE(SavedMatch::store("{\"the match so far\":1}"));
    // The old board is kept alive here too: replay must yield a different object, and a freed
    // address could be used again.
    RefPtr<GameScene> before(board);
    PauseAlert* pause = openPause();
    freshPress();
    h.tap(pause->getReplayButton());
    h.advance(0.3);
    freshPress();
    h.tap(pause->getReplayQuestion()->getYesButton());
    h.advance(0.7);
    GameScene* fresh = h.find<GameScene>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, before.get());
    // The store may be empty or already hold the new match; the test asks only that the old
    // document is gone.
    EXPECT_NE(SavedMatch::document(), "{\"the match so far\":1}");
}
