// The frame every minigame shares: texts and background by index, the close button as the running
// flag, the back key, and the single report to the board.
#include "engine/scene/Menu.hpp"
#include "engine/text/Label.hpp"
#include "minigames/Minigames.hpp"
#include "tests/minigames/MinigamesFixture.hpp"
#include "ui/BackgroundAnim.hpp"

using namespace engine;

namespace {

// The smallest game on the frame: it plays until the test ends it.
class ProbeGame : public MinigameScene {
public:
    // Since the constructor is private, the probe is created here. A null board is enough for
    // tests that look at the layout or the countdown; the tests that check a reported result pass
    // the fixture's board.
    static Scene* createScene(int index, int difficulty, GameScene* board) {
        return createSceneWith(new ProbeGame(), index, difficulty, board);
    }
    // Counts the calls of startPlay, so a test can tell "not started" from "started once" and
    // would notice a second start.
    int started = 0;

protected:
    // Starts nothing that could finish the game, so a round lasts until a test calls endGame or
    // uses the close button or the back key.
    void startPlay(int) override { ++started; }

private:
    ProbeGame() = default;
};

// Fixture that keeps a plain pointer to the probe on screen. The pointer is not cleared when the
// game pops itself, so after an end the tests ask gameShown instead.
struct Frame : kqtest::MinigamesTest {
    ProbeGame* game = nullptr;

    // Opens the probe for the board's current player, past its intro (no how-to-play box).
    void play(int index, int difficulty) {
        // Set before createScene, because the new layer already holds its intro when createScene
        // returns.
        setOpenings(index, LoadingAnim::kBoxedOpenings);
        open(ProbeGame::createScene(index, difficulty, board));
        // The scene is looked up by layer type after opening. The result goes into a field because
        // the ASSERT macros need a function that returns void.
        game = h.find<ProbeGame>();
        ASSERT_NE(game, nullptr);
        skipIntro();
        ASSERT_EQ(game->started, 1);
        ASSERT_TRUE(game->isPlaying());
    }
    // Searches the running scene graph afresh rather than testing the pointer, which stays
    // non-null after the game is gone.
    bool gameShown() const { return h.find<ProbeGame>() != nullptr; }
};

} // namespace

// The scenes are built but never opened, so this checks what creation alone sets up: texts,
// background, stacking and the hidden state before play.
TEST_F(Frame, EachIndexHasItsTextsAndBackground) {
    struct Case {
        int index;
        const char* title;
        int background;
    };
    // The background is not unique to an index: kind 2 serves games 2, 4, 5 and 7, and kind 11
    // serves 6 and 8.
    const Case cases[] = {{0, "IN & OUT", 3}, {1, "HIT:", 12},     {2, "MEMORY", 2},
                          {3, "BASKET", 13},  {4, "SEQUENCE", 2},  {5, "NUMBERS", 2},
                          {6, "WHO IS?", 11}, {7, "WHERE IS?", 2}, {8, "DISAPPEARING", 11}};
    for (const Case& c : cases) {
        Scene* scene = ProbeGame::createScene(c.index, 1, nullptr);
        // The game layer has to be the scene's first child; the cast gives null if something else
        // is put below it.
        auto* layer = dynamic_cast<ProbeGame*>(scene->getChildren().front());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getTitleLabel()->getString(), c.title) << c.index;
        EXPECT_EQ(layer->getBackground()->getKind(), c.background) << c.index;
        EXPECT_EQ(layer->getChildren().front(), layer->getBackground())
            << "the background is the bottom child";
        EXPECT_EQ(layer->getCloseButton()->getTag(), MinigameScene::kCloseTag);
        EXPECT_EQ(layer->getCloseButton()->getOpacity(), 0) << "not running before the intro ends";
        EXPECT_EQ(layer->getDescriptionLabel()->getOpacity(), 0);
        ASSERT_NE(layer->getIntro(), nullptr);
        EXPECT_EQ(layer->getIntro()->getLocalZOrder(), MinigameScene::kIntroZ);
        EXPECT_EQ(layer->getSystemMenu()->getLocalZOrder(), MinigameScene::kSystemMenuZ);
    }
}

TEST_F(Frame, CloseButtonSitsTopLeftAndLabelsCentreUnderTheTop) {
    Scene* scene = ProbeGame::createScene(2, 1, nullptr);
    auto* layer = dynamic_cast<ProbeGame*>(scene->getChildren().front());
    const Rect close = layer->getCloseButton()->getBoundingBox();
    EXPECT_FLOAT_EQ(close.minX(), 10);
    EXPECT_FLOAT_EQ(close.maxY(), win.height - 10);
    const Rect title = layer->getTitleLabel()->getBoundingBox();
    EXPECT_FLOAT_EQ(title.midX(), win.width / 2);
    EXPECT_FLOAT_EQ(title.maxY(), win.height - 10);
    // The button's width and its margin of 10 are taken off on both sides, so the centred title
    // clears the button. With a window 960 wide and a button 60 wide, the title is 820 wide and
    // runs from 70 to 890, starting where the button ends.
    EXPECT_FLOAT_EQ(title.size.width, win.width - 2 * close.size.width - 20);
    const Rect description = layer->getDescriptionLabel()->getBoundingBox();
    // The description fills the band from 50 to 100 units below the top edge.
    EXPECT_FLOAT_EQ(description.maxY(), win.height - 50);
    EXPECT_FLOAT_EQ(description.size.height, 50);
}

TEST_F(Frame, TitleAndDescriptionFollowALiveResizeOfTheWindow) {
    startMatch(2);
    play(2, 1);
    // Measured once before the resizes; the same width is expected to hold at each window size.
    const float closeWidth = game->getCloseButton()->getContentSize().width;
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{640, 640}, std::pair{960, 640}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        ASSERT_TRUE(h.resize(width, height));
        // Expected values come from the Director's size after the resize, not from the numbers
        // passed to resize.
        const Size now = Director::instance().getWinSize();
        for (const Label* label : {game->getTitleLabel(), game->getDescriptionLabel()}) {
            const Rect box = label->getBoundingBox();
            EXPECT_FLOAT_EQ(box.size.width, now.width - 2 * closeWidth - 20);
            EXPECT_NEAR(box.midX(), now.width / 2, 0.5f);
        }
    }
}

TEST_F(Frame, TheGameStartsWhenTheCountdownEnds) {
    setOpenings(4, LoadingAnim::kBoxedOpenings);
    open(ProbeGame::createScene(4, 2, nullptr));
    auto* probe = h.find<ProbeGame>();
    // The two steps bracket the end of the countdown: 0.05 s before it nothing has started, 0.05 s
    // after it the game has started once.
    fastForward(LoadingAnim::kCountdownTime - 0.05);
    EXPECT_EQ(probe->started, 0);
    EXPECT_FALSE(probe->isPlaying());
    fastForward(0.1);
    EXPECT_EQ(probe->started, 1);
    EXPECT_EQ(probe->getIntro(), nullptr);
    EXPECT_EQ(h.find<LoadingAnim>(), nullptr) << "the intro removed itself";
    // The fade had already begun, so a full fade time from here takes both nodes to full opacity.
    fastForward(MinigameScene::kFadeInTime);
    EXPECT_EQ(probe->getCloseButton()->getOpacity(), 255);
    EXPECT_EQ(probe->getDescriptionLabel()->getOpacity(), 255);
}

TEST_F(Frame, ResultsAreSignedByDifficulty) {
    startMatch(2);
    struct Case {
        int won, difficulty, result;
    };
    for (const Case c : {Case{1, 3, +3}, Case{0, 1, -1}, Case{1, 1, +1}, Case{0, 3, -3}}) {
        // The rounds share one match and the dialogs add up, so each round is compared with the
        // count before it.
        const int dialogsBefore = resultDialogs();
        play(4, c.difficulty);
        game->endGame(c.won);
        // One frame is enough for the game to leave and the board to show its result.
        h.step();
        EXPECT_EQ(resultDialogs(), dialogsBefore + 1);
        EXPECT_EQ(reportedModifier(), c.result) << "won " << c.won << " at " << c.difficulty;
        EXPECT_FALSE(gameShown()) << "the game popped itself";
        EXPECT_EQ(Director::instance().getRunningScene(), board->getScene());
    }
    EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 4);
}

TEST_F(Frame, CloseButtonActsOnlyOnceFullyShown) {
    startMatch(2);
    setOpenings(0, LoadingAnim::kBoxedOpenings);
    open(ProbeGame::createScene(0, 2, board));
    game = h.find<ProbeGame>();
    // Just 0.05 s into the fade the button is visible but not above kRunningOpacity, so the game
    // does not yet count as running.
    fastForward(LoadingAnim::kCountdownTime + 0.05); // the close button is fading in
    ASSERT_GT(game->getCloseButton()->getOpacity(), 0);
    ASSERT_LE(game->getCloseButton()->getOpacity(), MinigameScene::kRunningOpacity);
    h.tap(game->getCloseButton());
    // Clears the way for a second attempt straight through menuPressed, so that the opacity and
    // not the debounce after the tap is what refuses it.
    freshPress();
    game->menuPressed(MinigameScene::kCloseTag);
    h.step();
    EXPECT_TRUE(gameShown());
    EXPECT_EQ(resultDialogs(), 0);

    fastForward(MinigameScene::kFadeInTime);
    freshPress();
    game->menuPressed(98); // only the close button's tag ends a game
    h.step();
    EXPECT_TRUE(gameShown());

    freshPress();
    h.tap(game->getCloseButton());
    h.step();
    EXPECT_FALSE(gameShown());
    EXPECT_EQ(resultDialogs(), 1);
    // Closing counts as a loss, so difficulty 2 reports -2.
    EXPECT_EQ(reportedModifier(), -2);
}

TEST_F(Frame, CloseButtonPressRefusedByTheDebounceIsIgnored) {
    startMatch(2);
    play(5, 1);
    // No freshPress follows, unlike in the test above, so the next press falls inside the delay.
    utils->clickDelayer(); // a press was just accepted
    game->menuPressed(MinigameScene::kCloseTag);
    h.step();
    EXPECT_TRUE(gameShown());
    EXPECT_EQ(resultDialogs(), 0);
}

TEST_F(Frame, BackKeyDuringTheCountdownDoesNothingAndDuringPlayLoses) {
    startMatch(2);
    setOpenings(7, LoadingAnim::kBoxedOpenings);
    open(ProbeGame::createScene(7, 3, board));
    game = h.find<ProbeGame>();
    // Part of the way into the countdown, with the intro still present.
    fastForward(1.5);
    h.pressBack();
    h.step();
    EXPECT_TRUE(gameShown());
    EXPECT_EQ(resultDialogs(), 0);
    ASSERT_NE(game->getIntro(), nullptr) << "the countdown goes on";

    // The same game goes on from the ignored key press, which shows that the early press left
    // nothing behind to block the later one.
    skipIntro();
    h.pressBack();
    h.step();
    EXPECT_FALSE(gameShown());
    EXPECT_EQ(resultDialogs(), 1);
    EXPECT_EQ(reportedModifier(), -3);
}

TEST_F(Frame, TwoEndsInOneFrameReportOnce) {
    startMatch(2);
    play(3, 2);
    // No frame runs between the three calls, so the game is still there for each of them. The
    // first one decides: the win at difficulty 2 gives +2, and the loss and the back key add
    // neither a report nor a sound.
    game->endGame(1);
    game->endGame(0);
    game->backPressed();
    h.step();
    EXPECT_EQ(resultDialogs(), 1);
    EXPECT_EQ(reportedModifier(), +2);
    EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 1);
}

TEST_F(Frame, AnEndWhileTheCloseButtonFadesInCannotBeFollowedByAnother) {
    // The second round of a game calls startGame again: the close button fades from 255 to 255. An
    // end during that fade must not see the flag come back.
    startMatch(2);
    play(4, 1);
    RefPtr<ProbeGame> keep(game); // a late caller may still hold the popped game
    // Restarts the fade on a game that is already playing, so the end on the next line falls
    // inside it.
    game->startGame(1);
    game->endGame(1);
    h.step();
    // A fade still running would raise the opacity again and make the game look as if it were
    // running, which would let the second endGame through.
    EXPECT_EQ(game->getCloseButton()->getOpacity(), 0);
    game->endGame(0);
    h.step();
    EXPECT_EQ(resultDialogs(), 1);
    EXPECT_EQ(reportedModifier(), +1);
}

TEST_F(Frame, OneTableOpensTheWrittenGames) {
    // Valid indexes stop below kCount. Outside that range exists is false, and createScene returns
    // null for kCount instead of building a scene.
    EXPECT_FALSE(Minigames::exists(-1));
    EXPECT_FALSE(Minigames::exists(MinigameScene::kCount));
    EXPECT_EQ(Minigames::createScene(MinigameScene::kCount, 1, nullptr), nullptr);
    ASSERT_TRUE(Minigames::exists(MinigameScene::kMemory));
    Scene* scene = Minigames::createScene(MinigameScene::kMemory, 2, nullptr);
    ASSERT_NE(scene, nullptr);
    auto* layer = dynamic_cast<MinigameScene*>(scene->getChildren().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getIndex(), MinigameScene::kMemory);
    EXPECT_EQ(layer->getDifficulty(), 2);
}
