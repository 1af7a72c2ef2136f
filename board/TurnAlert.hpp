#pragma once
// The dice dialog that opens every turn of a match: it names the player, shows their modifier and
// LOLLIPOP bonus, and shows the throw. "GO!" starts the rolling dice, a tap anywhere stops it on the
// match's throw (its face, the steps it gives and whether it opened the offered shortcut), and one
// second later the board moves the token. In the final round there is no dice: "GO!" leads to the
// final game one second later.
//
// Ready (box, "GO!") → Rolling (dice layer, looping click) → Stopped (nothing pressable) → closed
// by the board with closeAlert(0) when the movement or the final game starts.
#include "board/model/Match.hpp"
#include "ui/GenericAlert.hpp"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
} // namespace engine

class GameScene;
class TokenItem;

class TurnAlert : public GenericAlert {
public:
    // A new autoreleased dice dialog for a player (index into the board's tokens), a copy of whose
    // token it shows, with the modifier and bonus the player holds now. The board adds it.
    static TurnAlert* createTurnAlert(int playerIndex, TokenItem* token, GameScene* board, int modifier,
                                      int bonus);

    // "GO!" (when the debounce allows): startRolling.
    void continuePressed();
    // A tap on the rolling dice (when the debounce allows): stopRolling.
    void dicePressed();
    // In the final round opens the final game after 1 s; otherwise starts the rolling dice. A
    // computer's turn calls it by itself.
    void startRolling();
    // Stops the rolling dice on the match's throw, opens the offered shortcut on an even throw, and
    // after 1 s asks the board to move the player; nothing before the dice rolls or after the throw.
    void stopRolling();

    int getPlayerIndex() const { return playerIndex_; }
    int getModifier() const { return modifier_; }
    int getBonus() const { return bonus_; }
    // Index into the board's shortcuts of the offered shortcut, -1 when none.
    int getShortcut() const { return shortcut_; }
    // Id of the looping rolling sound; Utils::kNoSound while none plays.
    unsigned getRollingSound() const { return rollingSound_; }
    // The face the dice stopped on (1..6), 0 before the throw.
    int getThrow() const { return throw_; }
    // The movement the throw gives (face, doubled by LOLLIPOP, plus the modifier), 0 before it.
    int getSteps() const { return steps_; }
    GameScene* getBoard() const { return board_; }

    // The player's character picture left of the box.
    engine::Sprite* getPlayerIcon() const { return playerIcon_; }
    // The full-window layer of the dice pieces (hidden until "GO!").
    engine::Node* getDiceLayer() const { return diceLayer_; }
    engine::Sprite* getDice() const { return dice_; }
    engine::Sprite* getDiceGlow() const { return diceGlow_; }
    // "dice_bonus.png" or "dice_malus.png", shown when the modifier is not 0.
    engine::Sprite* getModifierBadge() const { return modifierBadge_; }
    // The signed modifier in the badge ("+2", "-1").
    engine::Label* getModifierLabel() const { return modifierLabel_; }
    // "dice_lollipop.png", shown when the player holds LOLLIPOP.
    engine::Sprite* getLollipopBadge() const { return lollipopBadge_; }
    // "TAP TO STOP".
    engine::Label* getStopHint() const { return stopHint_; }
    // The shortcut offer, later "Shortcut opened!" or empty; nullptr when no shortcut is offered.
    engine::Label* getShortcutLabel() const { return shortcutLabel_; }
    // The transparent full-window item that stops the dice, and its menu.
    engine::MenuItemSprite* getTapArea() const { return tapArea_; }
    engine::Menu* getTapMenu() const { return tapMenu_; }
    // The plain copy of the player's token in the box.
    TokenItem* getTokenCopy() const { return tokenCopy_; }

private:
    TurnAlert() = default;
    void build(int playerIndex, TokenItem* token, GameScene* board, int modifier, int bonus);
    void buildDiceLayer();
    void moveToken();

    int playerIndex_ = 0;
    bool started_ = false;
    int modifier_ = 0;
    int bonus_ = 0;
    int shortcut_ = -1;
    unsigned rollingSound_ = 4294967295u;
    int throw_ = 0;
    int steps_ = 0;
    GameScene* board_ = nullptr;
    engine::Sprite* playerIcon_ = nullptr;
    engine::Node* diceLayer_ = nullptr;
    engine::Sprite* dice_ = nullptr;
    engine::Sprite* diceGlow_ = nullptr;
    engine::Sprite* modifierBadge_ = nullptr;
    engine::Label* modifierLabel_ = nullptr;
    engine::Sprite* lollipopBadge_ = nullptr;
    engine::Label* stopHint_ = nullptr;
    engine::Label* shortcutLabel_ = nullptr;
    engine::MenuItemSprite* tapArea_ = nullptr;
    engine::Menu* tapMenu_ = nullptr;
    TokenItem* tokenCopy_ = nullptr;
};
