#pragma once
// A player's token: the coloured base "token_<n>.png" with the player's face on it. The board's own
// tokens (mode 1) walk the path; copies for the game bar and the standings (mode 2) show the
// modifier and bonus badges; plain copies (mode 3) for dialogs show neither. The player's state is
// the match's: a token only shows the modifier and bonus copied into it.
#include "engine/scene/Sprite.hpp"

namespace engine {
class Label;
} // namespace engine

class TokenItem : public engine::Sprite {
public:
    // The three uses of a token.
    static constexpr int kBoardMode = 1;
    static constexpr int kBarMode = 2;
    static constexpr int kPlainMode = 3;

    // A new autoreleased token of a player item in a roster slot (1..5); nullptr when the base
    // picture of that slot is not among the loaded pictures.
    static TokenItem* createTokenItem(int itemId, int playerNumber, int mode);

    // Shows or hides the badges from mode, modifier and bonus; call it after changing either.
    void updateItem();

    // Catalog item id of the player: a user id 0..99 in a match, 150 in single-player mode.
    int itemId = 0;
    // Roster slot number 1..5; picks the base picture.
    int playerNumber = 0;
    // kBoardMode, kBarMode or kPlainMode.
    int mode = kBoardMode;
    // The dice modifier the badge shows; 0 when none.
    int modifier = 0;
    // The held bonus the badge shows (building kind): 19 SHIELD, 20 TV, 21 LOLLIPOP, or 0.
    int bonus = 0;

    // The player's face, on the base picture.
    engine::Sprite* getFace() const { return face_; }
    // The "dice_bonus.png" / "dice_malus.png" badge on the upper-right corner.
    engine::Sprite* getModifierBadge() const { return modifierBadge_; }
    // The shield, TV or lollipop badge on the upper-left corner.
    engine::Sprite* getBonusBadge() const { return bonusBadge_; }
    // The signed modifier inside the modifier badge.
    engine::Label* getModifierLabel() const { return modifierLabel_; }

private:
    TokenItem() = default;
    void build();

    engine::Sprite* face_ = nullptr;
    engine::Sprite* modifierBadge_ = nullptr;
    engine::Sprite* bonusBadge_ = nullptr;
    engine::Label* modifierLabel_ = nullptr;
};
