#pragma once
// The dialog of a SHIELD, TV or LOLLIPOP tile: it names the bonus, says what it does and shows its
// dice face pulsing. Closing it (its button, a tap outside the box, or the back key) ends the turn.
#include "ui/GenericAlert.hpp"

namespace engine {
class Sprite;
} // namespace engine

class GameScene;
class TokenItem;

class BonusAlert : public GenericAlert {
public:
    // A new autoreleased bonus dialog for a player and a bonus kind (19 SHIELD, 20 TV, 21 LOLLIPOP);
    // the board adds it. It plays the bonus sound.
    static BonusAlert* createBonusAlert(int playerIndex, TokenItem* token, GameScene* board, int kind);

    // Ends the turn on the board, then closes as the base does (the debounce may refuse the closing,
    // never the end of the turn).
    void closeAlert(int button) override;
    // The same as closeAlert(1); the back key on the board uses it.
    void continuePressed();

    int getPlayerIndex() const { return playerIndex_; }
    int getKind() const { return kind_; }
    GameScene* getBoard() const { return board_; }
    // The player's character picture left of the box.
    engine::Sprite* getPlayerIcon() const { return playerIcon_; }
    // The bonus's dice face in the box.
    engine::Sprite* getBonusPicture() const { return bonusPicture_; }

private:
    BonusAlert() = default;
    void build(int playerIndex, TokenItem* token, GameScene* board, int kind);

    engine::Sprite* playerIcon_ = nullptr;
    engine::Sprite* bonusPicture_ = nullptr;
    int playerIndex_ = 0;
    int kind_ = 0;
    GameScene* board_ = nullptr;
    bool turnEnded_ = false;
};
