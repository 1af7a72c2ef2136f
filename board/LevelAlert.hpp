#pragma once
// The difficulty dialog of a minigame tile: the minigame's show logo and character on the left, three
// cards EASY, MEDIUM and HARD in the middle (each with the minigame's picture and name and the -/+
// dice of its value), the player on the right. Choosing a card starts the minigame at that level.
#include "board/ChoiceAlert.hpp"

#include <array>

namespace engine {
class Sprite;
} // namespace engine

class ScrollItem;

class LevelAlert : public ChoiceAlert {
public:
    // A new autoreleased difficulty dialog for a player and a minigame index (0..8); the caller adds
    // it to the board and keeps it in the board's levelAlert slot.
    static LevelAlert* createLevelAlert(int playerIndex, TokenItem* token, GameScene* board,
                                        int minigameIndex);

    // Action of the difficulty cards (level 1, 2 or 3): closes the dialog and has the board open the
    // minigame at that level.
    void levelPressed(int level);

    int getMinigameIndex() const { return minigameIndex_; }
    // The minigame's character picture and show logo (left-hand column).
    engine::Sprite* getCharacter() const { return character_; }
    engine::Sprite* getLogo() const { return logo_; }
    // The card of level i + 1 (tag i), top to bottom.
    ScrollItem* getCard(int i) const { return cards_.at(static_cast<size_t>(i)); }

    // The minigame's pictures left of the middle stay inside a narrower window.
    void layoutForSize(engine::Size win) override;

private:
    // The logo and the character (or card) in the column left of the middle, for a window size.
    void placeSideColumn(engine::Size win);
    LevelAlert() = default;
    void build(int minigameIndex);

    engine::Sprite* character_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    int minigameIndex_ = 0;
    std::array<ScrollItem*, 3> cards_{};
};
