#pragma once
// The standings box: a podium for the first three players by progress along the path and numbered
// bars for places four and five. It shows the ranking of the moment it is built and is never
// updated. The pause dialog and the game-over scene show it; the caller places it (anchor (0, 0)).
#include "engine/scene/Node.hpp"

#include <vector>

namespace engine {
class Label;
class Sprite;
} // namespace engine

class GameScene;
class TokenItem;

class ChartBox : public engine::Node {
public:
    // A new autoreleased standings box of the match as it is now (its ranking), or nullptr when it
    // cannot be built.
    static ChartBox* createChartBox(GameScene* board);
    // Builds the box (called once by createChartBox); false when it cannot be built.
    bool initChartBox(GameScene* board);

    // "box_purple_small.png": every piece below is placed in it.
    engine::Sprite* getBox() const { return box_; }
    engine::Sprite* getPodium() const { return podium_; }
    // The glow turning behind the winner's place.
    engine::Sprite* getPodiumGlow() const { return podiumGlow_; }
    GameScene* getBoard() const { return board_; }

    // One ranked player as shown.
    struct Place {
        int itemId = 0;                // the player's catalog item
        int playerNumber = 0;          // the player's roster slot (token colour)
        TokenItem* token = nullptr;    // places 1 to 3: the token on the podium, else nullptr
        engine::Sprite* bar = nullptr; // places 4 and 5: "bar_podium.png", else nullptr
        engine::Label* name = nullptr; // the player's name label
    };
    // The places from first to last (as many as the board has players).
    const std::vector<Place>& getPlaces() const { return places_; }

private:
    ChartBox() = default;
    void addPodiumPlace(Place& place, int rank);
    void addBarPlace(Place& place, int rank);

    engine::Sprite* box_ = nullptr;
    engine::Sprite* podium_ = nullptr;
    engine::Sprite* podiumGlow_ = nullptr;
    GameScene* board_ = nullptr;
    std::vector<Place> places_;
};
