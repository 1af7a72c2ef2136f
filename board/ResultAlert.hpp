#pragma once
// The dialog that opens on the board when a minigame reports: "YOU WIN!" or "YOU LOST", the show
// logo and card of the minigame, the player's picture and the dice modifier earned for the next
// throw (0 on a shield when the game was lost). "Continue" ends the turn; in single-player mode it
// leaves to the main menu.
#include "ui/GenericAlert.hpp"

namespace engine {
class Label;
class Sprite;
} // namespace engine

class GameScene;
class ScrollItem;
class TokenItem;

class ResultAlert : public GenericAlert {
public:
    // A new autoreleased result dialog for a player (index into the board's tokens) who still holds
    // the bonus they played with (the match says whether it shields the result), a minigame index (0..8) and
    // its result (+difficulty won, -difficulty lost). It starts the win or lose music. The board adds it.
    static ResultAlert* createResultAlert(int playerIndex, TokenItem* token, GameScene* board,
                                          int minigameIndex, int result);
    // The same for a result the match has already stored (a resumed match), whose bonus is spent:
    // whether it was shielded is given.
    static ResultAlert* createResultAlert(int playerIndex, TokenItem* token, GameScene* board,
                                          int minigameIndex, int result, bool shielded);

    // "Continue" (2) and the back key: ends the turn, brings back the game music in a match and
    // closes the dialog. Only the first accepted press acts.
    void continuePressed(int button);
    // The back key is "Continue".
    bool backPressed() override;

    int getPlayerIndex() const { return playerIndex_; }
    int getMinigameIndex() const { return minigameIndex_; }
    int getResult() const { return result_; }
    // True when the player held SHIELD and lost: the modifier shown is +0.
    bool isShielded() const { return shielded_; }
    GameScene* getBoard() const { return board_; }

    // The minigame's show logo (upper left).
    engine::Sprite* getLogo() const { return logo_; }
    // The player's character picture (right).
    engine::Sprite* getPlayerIcon() const { return playerIcon_; }
    // The minigame's card (left).
    ScrollItem* getMinigameCard() const { return minigameCard_; }
    // The pulsing modifier badge in the middle: shield, malus or bonus; hidden when result is 0.
    engine::Sprite* getBadge() const { return badge_; }
    // The signed modifier on the badge ("+3", "-1", "+0").
    engine::Label* getBadgeLabel() const { return badgeLabel_; }
    // A hidden plain copy of the player's token.
    TokenItem* getTokenCopy() const { return tokenCopy_; }

    // The minigame's pictures left of the middle stay inside a narrower window.
    void layoutForSize(engine::Size win) override;

private:
    // The logo and the character (or card) in the column left of the middle, for a window size.
    void placeSideColumn(engine::Size win);
    ResultAlert() = default;
    void build(int playerIndex, TokenItem* token, GameScene* board, int minigameIndex, int result,
               bool shielded);
    void buildBadge(int modifier);

    engine::Sprite* logo_ = nullptr;
    engine::Sprite* playerIcon_ = nullptr;
    ScrollItem* minigameCard_ = nullptr;
    engine::Sprite* badge_ = nullptr;
    engine::Label* badgeLabel_ = nullptr;
    TokenItem* tokenCopy_ = nullptr;
    int playerIndex_ = 0;
    int minigameIndex_ = 0;
    int result_ = 0;
    bool shielded_ = false;
    GameScene* board_ = nullptr;
    bool continued_ = false;
};
