// The result dialog: title, modifier badge (the shield case), music, "Continue" in a match and in
// single-player mode, and the back key.
#include "board/ResultAlert.hpp"
#include "board/MinigameAlert.hpp"
#include "board/PauseAlert.hpp"
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/Focus.hpp"
#include "engine/scene/Sprite.hpp"
#include "tests/board/DialogsFixture.hpp"
#include "ui/ScrollItem.hpp"

#include <SDL2/SDL_keycode.h>

using namespace engine;

namespace {

// The fixture sets up a two-player match on board 1 with player 0 to move and no turn dialog,
// which matches the player index and token that the tests hand to createResultAlert. Tests then
// either compare what the dialog shows with a table, or press Continue and look at the match, the
// music and the focus.
struct Result : kqtest::DialogsTest {
    void SetUp() override {
        DialogsTest::SetUp();
        startMatch(1, 2);
        dropTurnAlert();
        setCurrent(0);
        freshPress();
    }
};

using SinglePlayerResult = kqtest::DialogsTest;

} // namespace

TEST_F(Result, TitleBadgeAndMusicFollowTheResultAndTheShield) {
    struct Case {
        int result, bonus;
        const char* title;
        const char* badge; // nullptr: no badge
        const char* text;
        float textX;
        const char* music;
        bool voice;
    };
    // Bonus 19 is the shield and changes only a loss: -3 with 19 shows the shield badge and "+0"
    // with its label at x 0, while -2 without it shows the malus badge and "-2" at x 53. A win of
    // 1 with 19 keeps its normal "+1". Result 0 counts as lost, has no badge, and its hidden
    // badge's label still reads "+0".
    const Case cases[] = {
        {3, 0, "YOU WIN!", "dice_bonus.png", "+3", 53, "music_win.mp3", true},
        {1, 19, "YOU WIN!", "dice_bonus.png", "+1", 53, "music_win.mp3", true},
        {-2, 0, "YOU LOST", "dice_malus.png", "-2", 53, "music_lose.mp3", false},
        {-3, 19, "YOU LOST", "dice_shield.png", "+0", 0, "music_lose.mp3", false},
        {-1, 21, "YOU LOST", "dice_malus.png", "-1", 53, "music_lose.mp3", false},
        {0, 0, "YOU LOST", nullptr, "+0", 53, "music_lose.mp3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "result " << c.result << " bonus " << c.bonus);
        Audio::clearRecordedCalls();
        // The bonus goes into the match before the dialog is made, because createResultAlert is
        // given only the result; whether a shield applies has to come from the match state.
        editMatch([&](MatchState& s) { s.players[0].bonus = c.bonus; });
        ResultAlert* alert = show(ResultAlert::createResultAlert(0, board->tokens[0], board, 2, c.result));
        EXPECT_EQ(alert->getTitleLabel()->getString(), c.title);
        EXPECT_EQ(alert->getTextLabel()->getString(), "NEXT TURN:");
        EXPECT_TRUE(alert->getTextLabel()->isVisible());
        // Both conditions are needed: result 1 with bonus 19 is not shielded, and neither is
        // result -1 with bonus 21.
        EXPECT_EQ(alert->isShielded(), c.bonus == 19 && c.result < 0);
        if (c.badge) {
            EXPECT_TRUE(alert->getBadge()->isVisible());
            EXPECT_EQ(alert->getBadge()->getSpriteFrame(), SpriteFrameCache::get(c.badge));
        } else {
            EXPECT_FALSE(alert->getBadge()->isVisible());
        }
        EXPECT_EQ(alert->getBadgeLabel()->getString(), c.text);
        EXPECT_EQ(alert->getBadgeLabel()->getPositionX(), c.textX);
        EXPECT_EQ(musicStarted(c.music), 1);
        EXPECT_EQ(timesPlayed("sfx_voice_win.mp3"), c.voice ? 1 : 0);
        const auto& music = Audio::recordedCalls();
        // Other sounds are recorded in the same list, so the music has to be searched for. The
        // clearing at the top of the round makes the first PlayMusic found the one this dialog
        // started.
        const auto played = std::find_if(music.begin(), music.end(),
                                         [](const AudioCall& a) { return a.op == AudioOp::PlayMusic; });
        ASSERT_NE(played, music.end());
        // The win or lose track must play once through and not repeat while the dialog waits.
        EXPECT_FALSE(played->loop);
        alert->removeFromParent();
    }
}

TEST_F(Result, ItShowsTheMinigameCardLogoAndThePlayer) {
    ResultAlert* alert = show(ResultAlert::createResultAlert(0, board->tokens[0], board, 6, 2));
    ASSERT_NE(alert->getMinigameCard(), nullptr);
    // A minigame's shop item is numbered 400 plus its index, so minigame 6 has item "406".
    EXPECT_EQ(alert->getMinigameCard()->getItem().at("shop_item_id"), "406");
    EXPECT_EQ(alert->getLogo()->getSpriteFrame(), SpriteFrameCache::get("minigame_logo_6.png"));
    EXPECT_EQ(alert->getPlayerIcon()->getSpriteFrame(),
              SpriteFrameCache::get(utils->getItem(board->tokens[0]->itemId).at("shop_item_icon")));
    // The token copy and the close button exist but stay hidden, so they are tested for visibility
    // and not for null.
    EXPECT_FALSE(alert->getTokenCopy()->isVisible());
    EXPECT_FALSE(alert->getCloseButton()->isVisible());
    EXPECT_EQ(alert->getMainButton()->getLabel()->getString(), "Continue");
}

TEST_F(Result, ContinueEndsTheTurnOnceBringsTheGameMusicBackAndTheNextPressIsAccepted) {
    // The hint counter serves as a count of ended turns: each end lowers it by one, so a turn
    // ended twice would leave hints - 2.
    const int hints = match().state().hintsLeft;
    ResultAlert* alert = show(ResultAlert::createResultAlert(0, board->tokens[0], board, 2, 2));
    RefPtr<ResultAlert> keep(alert);
    h.tapAt({20, 20});
    EXPECT_FALSE(turnEnded()) << "a tap outside the box does nothing";
    freshPress();
    Audio::clearRecordedCalls();
    h.tap(alert->getMainButton());
    EXPECT_TRUE(turnEnded());
    // Any of the three game tracks may come back, so only the sum is fixed.
    EXPECT_EQ(musicStarted("music_game1.mp3") + musicStarted("music_game2.mp3") +
                  musicStarted("music_game3.mp3"),
              1);
    EXPECT_TRUE(utils->clickDelayer()) << "the next press on the board is accepted at once";
    // After 0.15 s the dialog is still sliding away, and the fresh press that follows makes sure
    // the second tap is not turned down merely for coming too soon. What must stop it is that the
    // dialog has already been answered.
    h.advance(0.15);
    freshPress();
    h.tap(alert->getMainButton());
    EXPECT_EQ(match().state().hintsLeft, hints - 1) << "the turn ended once";
    h.advance(0.3);
    EXPECT_EQ(alert->getParent(), nullptr);
}

TEST_F(Result, TheBackKeyContinuesAsTheButtonDoes) {
    ResultAlert* alert = show(ResultAlert::createResultAlert(0, board->tokens[0], board, 2, -1));
    const engine::RefPtr<ResultAlert> keep(alert); // read after it has gone
    h.pressBack();
    EXPECT_TRUE(turnEnded());
    h.advance(0.3);
    EXPECT_EQ(alert->getParent(), nullptr);
}

TEST_F(Result, ClosedByKeysTheFocusLandsOnTheTurnButtonInEitherReadingDirection) {
    for (const int language : {kLanguageEnglish, kLanguageArabic}) {
        SCOPED_TRACE(language);
        // The language is set before the match is restarted, so that the board and its bar are
        // built in the reading direction under test.
        ForceLanguage(language);
        restartMatch(1, 2);
        dropTurnAlert();
        setCurrent(0);
        freshPress();
        // The keyboard is reported as the device in use before the dialog appears, since the test
        // expects the focus to be on Continue from the start.
        Focus::usedKeys(Focus::Device::Keyboard);
        ResultAlert* alert = show(ResultAlert::createResultAlert(0, board->tokens[0], board, 2, 1));
        const RefPtr<ResultAlert> keep(alert);
        EXPECT_EQ(Focus::current(), alert->getMainButton());
        h.pressKey(SDLK_RETURN);
        ASSERT_TRUE(turnEnded());
        // Through the slide-away and the blinking of the turn button the focus settles on it.
        for (int frame = 0; frame < 120; ++frame) {
            h.step();
            // The focus is checked after each single step and not only at the end, so even one
            // frame spent on another button, such as pause, fails the test and is named in the
            // message.
            ASSERT_EQ(Focus::current(), board->gameBar->getTurnButton()) << "frame " << frame;
        }
        EXPECT_EQ(alert->getParent(), nullptr);
        // So the next Return passes the turn rather than pausing.
        freshPress();
        h.pressKey(SDLK_RETURN);
        // Time for the turn to pass to the next player; had the focus rested on the pause button,
        // the same Return would have opened the pause dialog.
        h.advance(0.6);
        EXPECT_EQ(h.find<PauseAlert>(), nullptr);
        EXPECT_FALSE(turnEnded()) << "the next player's turn began";
    }
    // The language is shared by the whole program, so it is put back for the tests that run after
    // this one.
    ForceLanguage(kLanguageEnglish);
}

TEST_F(SinglePlayerResult, HasNoNextTurnTextAndContinueLeavesToTheMenuWithItsMusic) {
    startSinglePlayer();
    // Single-player mode opens with the minigame choice on the board; it is taken away so that the
    // taps below reach the result dialog.
    board->minigameAlert->removeFromParent();
    ResultAlert* alert = show(ResultAlert::createResultAlert(0, board->tokens[0], board, 5, 2));
    const engine::RefPtr<ResultAlert> keep(alert); // tapped again after it has gone
    EXPECT_FALSE(alert->getTextLabel()->isVisible());
    freshPress();
    Audio::clearRecordedCalls();
    h.tap(alert->getMainButton());
    EXPECT_EQ(musicStarted("music_menu1.mp3") + musicStarted("music_menu2.mp3"), 1);
    // In this mode Continue leaves the board, so the game music must not start even briefly before
    // the menu music.
    EXPECT_EQ(musicStarted("music_game1.mp3") + musicStarted("music_game2.mp3") +
                  musicStarted("music_game3.mp3"),
              0);
    h.advance(0.15);
    freshPress();
    h.tap(alert->getMainButton());
    h.advance(0.6);
    // A second pop caused by the repeated tap would take the scene below the board as well, so the
    // count has to stay at 1.
    EXPECT_EQ(Director::instance().getSceneCount(), 1u) << "the board was popped, once";
    EXPECT_EQ(h.find<GameScene>(), nullptr);
}
