#pragma once
// Sequence (minigame index 4): a row of face-down cards is revealed one card a second and turned
// back; the player rebuilds it by tapping, for each position in turn, the matching picture in the
// answer row. Easy asks the positions first to last, medium (REVERSE) last to first, hard (RANDOM)
// in an order drawn as the game goes. Two rounds; one wrong answer loses, but the round is still
// answered to its end and the loss is reported when the next round would start.
//
// Sequence cards have tag = position, answer cards 100 + picture index.
#include "minigames/MinigameScene.hpp"

#include <array>

namespace engine {
class Sprite;
} // namespace engine

class GameCard;

class SequenceScene : public MinigameScene {
public:
    // Tag of answer card 0 (answer card i has kAnswerTag + i).
    static constexpr int kAnswerTag = 100;
    // The longest sequence the game can hold.
    static constexpr int kMaxLength = 20;
    // Seconds the whole row stays open after the last card turns, and from the last answer to the
    // next round.
    static constexpr float kHoldTime = 1.0f;
    // The arrow sits this far under the card it points at.
    static constexpr float kArrowDrop = 140;

    // A new engine scene with Sequence at a difficulty (1..3) for the board.
    static engine::Scene* createScene(int index, int difficulty, GameScene* board);

    // Ends the game after the last round (or a round with a wrong answer), else deals the next round
    // face down; a later round starts at once, without an intro.
    void nextRound();
    // Turns sequence card `position` face up; once all are up, turns them back after 1 s and opens
    // the answer row.
    void uncoverCard(GameCard* card, int position);
    // Puts the question mark and the arrow on the position to answer and opens the answer row.
    void updateCards();
    // Answer card `answer` was tapped: judges it against the expected position and moves on.
    void cardPressed(GameCard* card, int answer);

    int getLength() const { return length_; }
    // The position to answer now (-1 once the round is answered).
    int getExpectedPosition() const { return expected_; }
    int getWrongAnswers() const { return wrongAnswers_; }
    // -1 after set-up, then 0 and 1.
    int getRound() const { return round_; }
    // Picture index (into the seven Sequence pictures) of each position.
    const std::array<int, kMaxLength>& getSequence() const { return sequence_; }
    // Bit i set while position i is unanswered.
    unsigned getRemaining() const { return remaining_; }
    // How many pictures the answer row offers.
    int getPictureCount() const { return pictureCount_; }
    // The arrow under the position to answer.
    engine::Sprite* getArrow() const { return arrow_; }

protected:
    void prepareRun() override;
    void prepareFirstRound() override;
    void startPlay(int difficulty) override;

private:
    SequenceScene() = default;
    // The next unanswered position after the one just answered, by the difficulty's order.
    int nextPosition(int answered) const;
    // Adds one card of a row to the game menu.
    GameCard* addCard(int picture, int tag, int column, int count, float y);

    int length_ = 3;
    int pictureCount_ = 5;
    int expected_ = 0;
    int wrongAnswers_ = 0;
    int allowedWrongAnswers_ = 1;
    int rounds_ = 2;
    int round_ = -1;
    std::array<int, kMaxLength> sequence_{};
    unsigned remaining_ = 0;
    engine::Sprite* arrow_ = nullptr;
};
