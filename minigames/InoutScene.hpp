#pragma once
// In & Out (minigame index 0): the Glimmerjet Girls hide among villain cards, and whole rows or
// columns slide by one cell. The card pushed off one edge turns up and leaves; a card of the same
// kind (a heroine for a heroine, a villain for a villain) enters face up at the opposite edge and
// turns down, so the number of heroines never changes. Then the player taps the heroines.
//
// Every card ever made in a game gets the next tag (0, 1, 2, ...); the cell table always holds the
// tag of the card in each cell.
#include "minigames/InoutGridScene.hpp"

#include <array>

class InoutScene : public InoutGridScene {
public:
    // Seconds from one slide to the next.
    static constexpr float kSlideInterval = 1.5f;
    // A leaving card's pause before it fades, and its fade.
    static constexpr float kLeaveWait = 0.5f;
    static constexpr float kLeaveFade = 0.45f;

    // A new engine scene with In & Out at a difficulty (1..3) for the board.
    static engine::Scene* createScene(int index, int difficulty, GameScene* board);

    // Slides the row (a column step) or the column (a row step) through a cell by one cell: the card
    // pushed out leaves, a new card of its kind enters at the other end.
    void swapCards(int cell, int columnStep, int rowStep) override;

    // The tag of the card in cell (column, row).
    int tagAt(int column, int row) const {
        return cellTable_[static_cast<size_t>(column)][static_cast<size_t>(row)];
    }
    // The tag the next card will get.
    int getNextTag() const { return nextTag_; }

protected:
    void prepareRun() override;
    int dealTag(int cell) override;

private:
    InoutScene();

    std::array<std::array<int, kMaxSide>, kMaxSide> cellTable_{};
    int nextTag_ = 0;
};
