// Sequence: the reveal, the three answer orders, the marks, and the end after two rounds or after a
// round with a wrong answer.
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "engine/text/Label.hpp"
#include "minigames/SequenceScene.hpp"
#include "tests/minigames/CardGamesFixture.hpp"

#include <algorithm>

using namespace engine;

namespace {

// Plays the sequence memory game on a virtual clock and checks what the player sees and what the
// board is told. The fixture finds cards by tag: a sequence card by its position in the row, an
// answer card by its picture number plus a fixed offset. A test starts a game, waits out the
// reveal with waitForAnswers, then taps answers, so the helpers share the one game pointer that
// start sets. Random draws must be scripted before start, because the first round is dealt as the
// game opens.
struct Sequence : kqtest::CardGamesTest {
    SequenceScene* game = nullptr;

    void start(int difficulty) { game = play<SequenceScene>(MinigameScene::kSequence, difficulty); }
    // From the start of a round's play to an open answer row: one card a second, 1 s open, the
    // answer row's flip.
    void waitForAnswers() { fastForward(game->getLength() + SequenceScene::kHoldTime + 0.5); }
    GameCard* sequenceCard(int position) const { return cardByTag(game, position); }
    GameCard* answerCard(int picture) const { return cardByTag(game, SequenceScene::kAnswerTag + picture); }
    // Taps the answer for the expected position: its picture, or another one.
    void answer(bool right) {
        const int asked = game->getSequence()[static_cast<size_t>(game->getExpectedPosition())];
        // The modulo keeps the wrong choice on a card that exists: with 5 pictures, an asked
        // picture 4 taps picture 0, and picture 2 taps 3.
        tapCard(answerCard(right ? asked : (asked + 1) % game->getPictureCount()));
    }
    // Answers every position of the round, right except at the given answer number; returns the
    // positions in the order they were asked.
    std::vector<int> answerRound(int wrongAt = -1) {
        std::vector<int> asked;
        // getRemaining is a bit mask with one bit per unanswered position, so 0 means the round is
        // done. The cap of 30 ends the loop if taps stop being accepted, instead of hanging the
        // test.
        while (game->getRemaining() != 0 && asked.size() < 30) {
            asked.push_back(game->getExpectedPosition());
            // The position is already in the list, so size - 1 is the zero-based number of this
            // answer. It is at least 0, which is why the default of -1 gives no wrong answer.
            answer(static_cast<int>(asked.size()) - 1 != wrongAt);
        }
        return asked;
    }
    // The sequence cards whose back shows the question mark.
    std::vector<int> questionMarks() const {
        std::vector<int> out;
        for (int i = 0; i < game->getLength(); ++i) {
            // Reads the mark's visibility and not the card's side, so a mark left behind on an
            // earlier position would be returned as well.
            if (sequenceCard(i)->getBackMark()->isVisible()) {
                out.push_back(i);
            }
        }
        return out;
    }
};

} // namespace

TEST_F(Sequence, DealsBothRowsFaceDownAndRevealsOneCardASecond) {
    struct Case {
        int difficulty, length, pictures;
        const char* title;
    };
    // Each step in difficulty adds one card to both rows, so the card count goes 3 + 5 = 8, 4 + 6
    // = 10, 5 + 7 = 12.
    for (const Case c : {Case{1, 3, 5, "SEQUENCE"}, Case{2, 4, 6, "REVERSE"}, Case{3, 5, 7, "RANDOM"}}) {
        setOpenings(MinigameScene::kSequence, LoadingAnim::kBoxedOpenings);
        open(SequenceScene::createScene(MinigameScene::kSequence, c.difficulty, nullptr));
        game = h.find<SequenceScene>();
        EXPECT_EQ(game->getTitleLabel()->getString(), c.title);
        EXPECT_EQ(game->getLength(), c.length);
        EXPECT_EQ(game->getPictureCount(), c.pictures);
        EXPECT_EQ(game->getRound(), 0) << "the first round is dealt before the intro";
        ASSERT_EQ(cards(game).size(), static_cast<size_t>(c.length + c.pictures));
        for (GameCard* card : cards(game)) {
            EXPECT_EQ(card->side, GameCard::kFaceDown);
            EXPECT_FALSE(card->isEnabled());
        }
        for (int i = 1; i < c.length; ++i) {
            EXPECT_NEAR(sequenceCard(i)->getPositionX() - sequenceCard(i - 1)->getPositionX(), 110, 1e-3);
        }
        // The first and last card lie equally far from the middle when their x values add up to
        // the window width.
        EXPECT_NEAR(sequenceCard(0)->getPositionX() + sequenceCard(c.length - 1)->getPositionX(), win.width,
                    1e-3)
            << "the row is centred";

        skipIntro(); // play began about 0.25 s ago
        // With the quarter second already played, the checks fall at 1.25 s, 2.25 s and so on,
        // away from the moment a card turns. At 2.25 s cards 0 and 1 are up and the others still
        // down.
        for (int i = 0; i < c.length; ++i) {
            fastForward(1.0);
            for (int j = 0; j < c.length; ++j) {
                EXPECT_EQ(sequenceCard(j)->side, j <= i ? GameCard::kFaceUp : GameCard::kFaceDown)
                    << "difficulty " << c.difficulty << " at " << i + 1.25 << " s, card " << j;
            }
            // Checked after the last card too: the answer row must stay closed while the whole
            // sequence can still be seen.
            EXPECT_FALSE(answerCard(0)->isEnabled());
        }
        fastForward(1.0);
        for (int j = 0; j < c.length; ++j) {
            EXPECT_EQ(sequenceCard(j)->side, GameCard::kFaceDown) << "turned back 1 s after the last";
        }
        for (int i = 0; i < c.pictures; ++i) {
            EXPECT_EQ(answerCard(i)->side, GameCard::kFaceUp);
            EXPECT_TRUE(answerCard(i)->isEnabled());
        }
        // The first expected position depends on the mode, so the arrow is compared with the card
        // the game asks for and not with card 0.
        EXPECT_FLOAT_EQ(game->getArrow()->getPositionX(),
                        sequenceCard(game->getExpectedPosition())->getPositionX());
        EXPECT_EQ(game->getArrow()->getNumberOfRunningActions(), 1u) << "the arrow blinks";
        close();
    }
}

TEST_F(Sequence, RepeatedPicturesAreJudgedPerPosition) {
    // At this difficulty the order is fixed, so the first draws go straight to the pictures; the
    // random mode draws its first position before them.
    h.scriptRandom({2, 2, 0}); // the three positions' pictures
    start(1);
    ASSERT_EQ(game->getSequence()[0], 2);
    ASSERT_EQ(game->getSequence()[1], 2);
    ASSERT_EQ(game->getSequence()[2], 0);
    waitForAnswers();

    tapCard(answerCard(2));
    tapCard(answerCard(2));
    EXPECT_EQ(game->getWrongAnswers(), 0) << "the same picture is right at both of its positions";
    // Position 2 holds picture 0, so the picture that was right twice is now wrong.
    tapCard(answerCard(2));
    EXPECT_EQ(game->getWrongAnswers(), 1) << "but not at a position of another picture";
    EXPECT_EQ(markOf(sequenceCard(0)), "yes");
    EXPECT_EQ(markOf(sequenceCard(1)), "yes");
    EXPECT_EQ(markOf(sequenceCard(2)), "no");
    // Includes card 2, which was answered wrongly: an answer turns its card up whether it was
    // right or not.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sequenceCard(i)->side, GameCard::kFaceUp) << "an answered position shows its card";
    }
    EXPECT_EQ(timesPlayed("sfx_yes.mp3"), 2);
    EXPECT_EQ(timesPlayed("sfx_no.mp3"), 1);
}

TEST_F(Sequence, ReverseModeStartsOnTheRightmostCardAndMovesLeft) {
    start(2);
    ASSERT_EQ(game->getLength(), 4);
    waitForAnswers();
    for (int expected = 3; expected >= 0; --expected) {
        ASSERT_EQ(game->getExpectedPosition(), expected);
        // Comparing the whole list also proves that the mark left the position answered just
        // before.
        EXPECT_EQ(questionMarks(), std::vector<int>{expected});
        EXPECT_FLOAT_EQ(game->getArrow()->getPositionX(), sequenceCard(expected)->getPositionX());
        EXPECT_FLOAT_EQ(game->getArrow()->getPositionY(),
                        sequenceCard(expected)->getPositionY() - SequenceScene::kArrowDrop);
        // A right answer moves the game to the next position, which the following pass checks.
        answer(true);
    }
    EXPECT_GT(sequenceCard(3)->getPositionX(), sequenceCard(0)->getPositionX()) << "3 is the rightmost";
    EXPECT_EQ(game->getWrongAnswers(), 0);
}

TEST_F(Sequence, RandomModeTakesTheNextUnansweredPositionAfterADrawnOne) {
    // First position 2; pictures 0..4; then the draws after each answer: 2 -> 3, 0 -> 1, 4 -> 0,
    // and with only 4 left a draw of 4 comes back round to 4 itself.
    h.scriptRandom({2, 0, 1, 2, 3, 4, 2, 0, 4, 4});
    start(3);
    waitForAnswers();
    // The search begins one past the drawn position. That is why the draw of 0 asks 1 although 0
    // is still unanswered, and the draw of 4 wraps round to 0.
    EXPECT_EQ(answerRound(), (std::vector<int>{2, 3, 1, 0, 4}));
}

TEST_F(Sequence, RandomModeAsksEveryPositionOncePerRound) {
    for (uint32_t seed : {1u, 7u, 99u}) {
        h.scriptRandom({seed, seed * 3, seed * 5, seed * 7, seed * 11, seed * 13, seed * 17});
        start(3);
        for (int round = 0; round < 2; ++round) {
            waitForAnswers();
            std::vector<int> asked = answerRound();
            // The order differs by seed, so it is sorted away; a position asked twice or left out
            // would still break the match with 0 to 4.
            std::sort(asked.begin(), asked.end());
            EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4})) << "seed " << seed << ", round " << round;
            // After the first round the hold must pass before new cards are dealt. After the
            // second the game is about to leave, so the test closes it without waiting.
            if (round == 0) {
                fastForward(SequenceScene::kHoldTime + 0.1);
            }
        }
        close();
    }
}

TEST_F(Sequence, OneWrongAnswerStillCompletesTheRoundAndLosesOneSecondAfterIt) {
    // The match supplies the board that receives the result, which the last lines read.
    startMatch(2);
    start(1);
    waitForAnswers();
    answer(false);
    EXPECT_EQ(game->getWrongAnswers(), 1);
    EXPECT_EQ(game->getExpectedPosition(), 1) << "the round goes on";
    EXPECT_TRUE(answerCard(0)->isEnabled());
    EXPECT_EQ(markOf(sequenceCard(0)), "no");
    answer(true);
    answer(true);
    EXPECT_EQ(game->getRemaining(), 0u);

    // Taken before the hold, to show below that no cards are added or removed while the finished
    // round stays on view.
    const size_t cardCount = cards(game).size();
    tapCard(answerCard(0)); // the round is answered: nothing more is judged
    EXPECT_EQ(game->getWrongAnswers(), 1);
    EXPECT_EQ(timesPlayed("sfx_yes.mp3") + timesPlayed("sfx_no.mp3"), 3);

    // The two waits straddle the hold time: still shown 0.1 s before it, gone 0.1 s after it.
    fastForward(SequenceScene::kHoldTime - 0.1);
    EXPECT_TRUE(stillShown<SequenceScene>());
    EXPECT_EQ(cards(game).size(), cardCount);
    fastForward(0.2);
    EXPECT_FALSE(stillShown<SequenceScene>());
    EXPECT_EQ(resultDialogs(), 1);
    // The modifier is the difficulty with the sign of the result: -1 for a loss at difficulty 1,
    // +2 for the win at difficulty 2 in the next test.
    EXPECT_EQ(reportedModifier(), -1);
}

TEST_F(Sequence, TwoCleanRoundsWinOneSecondAfterTheLastAnswer) {
    startMatch(2);
    start(2);
    waitForAnswers();
    answerRound();
    fastForward(SequenceScene::kHoldTime + 0.1);
    ASSERT_TRUE(stillShown<SequenceScene>());
    // Rounds count from 0, so 1 is the second.
    EXPECT_EQ(game->getRound(), 1);
    EXPECT_EQ(h.find<LoadingAnim>(), nullptr) << "the second round has no intro";
    // Four low bits, one for each of the four positions, all unanswered again.
    EXPECT_EQ(game->getRemaining(), 0xFu);
    EXPECT_FALSE(game->getArrow()->isVisible());
    for (GameCard* card : cards(game)) {
        EXPECT_EQ(card->side, GameCard::kFaceDown) << "dealt afresh";
        EXPECT_EQ(markOf(card), "");
    }

    waitForAnswers();
    answerRound();
    fastForward(SequenceScene::kHoldTime - 0.1);
    EXPECT_TRUE(stillShown<SequenceScene>());
    fastForward(0.2);
    EXPECT_FALSE(stillShown<SequenceScene>());
    EXPECT_EQ(resultDialogs(), 1);
    EXPECT_EQ(reportedModifier(), +2);
}

TEST_F(Sequence, TapsOnTheSequenceRowAndBeforeTheAnswerRowOpensAreIgnored) {
    start(1);
    // One second into play the reveal is still running, so neither tap may count.
    fastForward(1.0);
    tapCard(answerCard(0));
    tapCard(sequenceCard(0));
    waitForAnswers();
    tapCard(sequenceCard(1));
    // Calls the handler directly, past the menu's own checks, with the picture that is right for
    // position 0. Only the card itself is wrong, so the handler has to reject it for that reason.
    game->cardPressed(sequenceCard(1), game->getSequence()[0]); // not an answer card
    // 0x7 has the bits of positions 0, 1 and 2 set, so nothing was answered.
    EXPECT_EQ(game->getRemaining(), 0x7u);
    EXPECT_EQ(timesPlayed("sfx_yes.mp3") + timesPlayed("sfx_no.mp3"), 0);
}

TEST_F(Sequence, Pictures) {
    const struct {
        int language;
        int difficulty;
        const char* name;
    } shots[] = {{kLanguageEnglish, 1, "sequence_en"},
                 {kLanguageEnglish, 3, "sequence_en_random"},
                 {kLanguageArabic, 2, "sequence_ar"},
                 {kLanguageHindi, 2, "sequence_hi"}};
    for (const auto& s : shots) {
        ForceLanguage(s.language);
        start(s.difficulty);
        // Stops in the middle of the reveal, with some cards open and others still down.
        fastForward(1.6);
        shoot(std::string(s.name) + "_reveal");
        waitForAnswers();
        answer(true);
        // One right and one wrong answer put both marks in the picture, and even the shortest row
        // of 3 keeps a position open for the question mark and arrow.
        answer(false);
        fastForward(0.5);
        shoot(std::string(s.name) + "_answer");
        close();
    }
}
