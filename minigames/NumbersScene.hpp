#pragma once
// Numbers (minigame index 5): a zig-zag row of cards, each showing one to eight copies of one
// character, is revealed card by card and turned back; the player taps the face-down cards in
// ascending order of their counts (equal counts in either order). Each tap opens the card and marks
// it right or wrong; a wrong tap still lets the round be finished, and the loss is reported when the
// next round would start. Rounds 2 / 3 / 3 by difficulty.
//
// A card has tag i (its place in the row) while it is being shown and i + 100 once it can be
// answered.
#include "minigames/MinigameScene.hpp"

#include <vector>

class GameCard;

class NumbersScene : public MinigameScene {
public:
    // Added to a card's tag once it can be answered.
    static constexpr int kAnswerTag = 100;
    // Most copies of a character on one card, and the slots they take (2 columns x 4 rows).
    static constexpr int kMaxCount = 8;
    static constexpr int kSlots = 8;
    // Seconds the whole row stays open after the last card turns; from the last answer to the next
    // round.
    static constexpr float kHoldTime = 1.5f;
    static constexpr float kSettleTime = 1.0f;

    // A new engine scene with Numbers at a difficulty (1..3) for the board.
    static engine::Scene* createScene(int index, int difficulty, GameScene* board);

    // Ends the game after the last round (or a round with a wrong answer), else deals the next row
    // face down; a later round starts at once, without an intro.
    void nextRound();
    // Turns card `position` face up; once all are up, turns them back after 1.5 s and opens them.
    void uncoverCard(GameCard* card, int position);
    // Makes every card still being shown answerable (face down, tag + 100, enabled).
    void updateCards();
    // A card showing `count` characters was tapped.
    void cardPressed(GameCard* card, int count);

    // Centre of copy slot s (0..7) in a card's picture frame of this size.
    static engine::Vec2 slotCentre(engine::Size frame, int slot);

    int getCardsPerRound() const { return cards_; }
    int getRounds() const { return rounds_; }
    // -1 after set-up, then 0, 1, ...
    int getRound() const { return round_; }
    int getWrongAnswers() const { return wrongAnswers_; }
    int getAnswers() const { return answers_; }
    // The count of the card tapped last this round (0 before the first tap).
    int getLastCount() const { return lastCount_; }
    // The counts of this round's cards, by place in the row.
    const std::vector<int>& getCounts() const { return counts_; }

protected:
    void prepareRun() override;
    void prepareFirstRound() override;
    void startPlay(int difficulty) override;

private:
    NumbersScene() = default;
    // Draws `count` copies of a picture into the card's frame, each in its own slot.
    static void drawCopies(GameCard* card, const char* picture, int count);

    int cards_ = 5;
    int answers_ = 0;
    int wrongAnswers_ = 0;
    int allowedWrongAnswers_ = 1;
    int rounds_ = 2;
    int round_ = -1;
    int lastCount_ = 0;
    int characters_ = 3;
    std::vector<int> counts_;
};
