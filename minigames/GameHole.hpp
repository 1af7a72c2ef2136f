#pragma once
// A hole in the ground of the Holes minigame: a character rises through a clipped window behind the
// front rim, stays a given time and sinks again. The hole is a 151 x 151 menu item anchored at its
// centre, disabled while empty; games set their own action with setCallback and put it in their
// game menu. kind is public: 0 while empty, else what the game gave the current appearance.
#include "engine/scene/Menu.hpp"

#include <string>

namespace engine {
class ClipNode;
class Sprite;
} // namespace engine

class GameHole : public engine::MenuItemSprite {
public:
    // Side of the hole's square, and the window the character shows through.
    static constexpr float kSize = 151;
    static constexpr float kWindowX = 14, kWindowY = 16, kWindowWidth = 123, kWindowHeight = 135;
    // Seconds the character takes to rise and to sink.
    static constexpr float kMoveTime = 0.2f;

    // A new autoreleased empty, disabled hole.
    static GameHole* createGameHole();

    // Shows a character picture for that many seconds (after its 0.2 s rise, before its 0.2 s sink)
    // with a kind chosen by the game; the hole is tappable until it closes itself.
    void startHole(const std::string& picture, float seconds, int kind);
    // Empties the hole: kind 0, disabled, character and mark hidden.
    void closeHole();

    // 0 while empty, else the kind of the current appearance.
    int kind = 0;

    engine::Sprite* getHoleBack() const { return holeBack_; }
    engine::Sprite* getHoleFront() const { return holeFront_; }
    // The character, top-centre anchored in the window, hidden while empty.
    engine::Sprite* getCharacter() const { return character_; }
    // "card_question.png" at half scale centred in the window, hidden at creation; the game sets it
    // to "card_yes.png" or "card_no.png" and shows it when the hole is hit.
    engine::Sprite* getMark() const { return mark_; }
    // The clipping rectangle holding the character and the mark.
    engine::ClipNode* getWindow() const { return window_; }

private:
    GameHole() = default;
    void build();

    engine::Sprite* holeBack_ = nullptr;
    engine::Sprite* holeFront_ = nullptr;
    engine::Sprite* character_ = nullptr;
    engine::Sprite* mark_ = nullptr;
    engine::ClipNode* window_ = nullptr;
};
