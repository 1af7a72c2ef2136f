#pragma once
// The minigame choice: nine cards in a three-by-three grid in index order, first row on top. It opens
// on a JOLLY tile and at the start of single-player mode, where the screen is not dimmed so that the
// board's own close button stays usable. Choosing a card opens the difficulty dialog.
#include "board/ChoiceAlert.hpp"

#include <array>

class ScrollItem;

class MinigameAlert : public ChoiceAlert {
public:
    // The number of minigames.
    static constexpr int kMinigames = 9;

    // A new autoreleased minigame choice for a player; kind is 18 on a JOLLY tile and -1 in
    // single-player mode. The caller adds it to the board and keeps it in the minigameAlert slot.
    static MinigameAlert* createMinigameAlert(int playerIndex, TokenItem* token, GameScene* board, int kind);

    // Action of the minigame cards (the minigame index): opens the difficulty dialog for the board's
    // current player and closes this one.
    void minigamePressed(int index);

    // The kind the dialog was opened for (18 or -1).
    int getKind() const { return kind_; }
    // The card of minigame index i (tag i).
    ScrollItem* getCard(int i) const { return cards_.at(static_cast<size_t>(i)); }

private:
    MinigameAlert() = default;
    void build(int kind);

    int kind_ = 0;
    std::array<ScrollItem*, kMinigames> cards_{};
};
