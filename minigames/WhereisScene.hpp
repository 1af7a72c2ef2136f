#pragma once
// Where Is (minigame index 7): a shell game. Mungo (and at difficulties 2 and 3 also Tibbs) hide
// among police officer cards; pairs of neighbouring cards swap places along curved paths, a swap
// drawn towards the outside of the grid turning back at the edge, so no card ever leaves. Then the
// player taps the stowaways.
//
// The card dealt in cell i has tag i for the whole game; the cell-of-card table says where it is now.
#include "minigames/InoutGridScene.hpp"

#include <array>

class WhereisScene : public InoutGridScene {
public:
    // Seconds from one swap to the next.
    static constexpr float kSwapInterval = 0.5f;
    // How far the two cards of a swap bend away from each other's path.
    static constexpr float kBend = 50;

    // A new engine scene with Where Is at a difficulty (1..3) for the board.
    static engine::Scene* createScene(int index, int difficulty, GameScene* board);

    // Swaps the card with this tag and its neighbour one step away (the step turns back at an edge).
    void swapCards(int tag, int columnStep, int rowStep) override;

    // The cell the card with this tag is in now.
    int cellOf(int tag) const { return cellOfCard_[static_cast<size_t>(tag)]; }

protected:
    int dealTag(int cell) override;

private:
    WhereisScene();

    std::array<int, kMaxSide * kMaxSide> cellOfCard_{};
};
