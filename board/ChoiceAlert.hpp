#pragma once
// The common frame of the two choice dialogs of a tile (difficulty and minigame): no box, a green band
// across the window, and on the right the player's name, the pulsing question and the player's token.
// The dialog can only be left by choosing (or by the back key on the board).
#include "ui/GenericAlert.hpp"

#include <string>

namespace engine {
class Label;
} // namespace engine

class GameScene;
class TokenItem;

class ChoiceAlert : public GenericAlert {
public:
    int getPlayerIndex() const { return playerIndex_; }
    GameScene* getBoard() const { return board_; }
    // The player's name in the right-hand column.
    engine::Label* getNameLabel() const { return nameLabel_; }
    // The pulsing question under it.
    engine::Label* getQuestionLabel() const { return questionLabel_; }
    // The plain copy of the player's token between the two.
    TokenItem* getTokenCopy() const { return tokenCopy_; }

protected:
    ChoiceAlert() = default;
    // Builds the frame for a player (index into the board's tokens) and their token, with the
    // question as the dialog's title; the base dialog's box and buttons are hidden.
    void initChoiceAlert(int playerIndex, TokenItem* token, GameScene* board, const std::string& question);
    // Takes the choice once: true the first time, when the dialog starts closing (even a press the
    // debounce would refuse closes it, since the choice goes ahead anyway); false afterwards.
    bool takeChoice();

    int playerIndex_ = 0;
    GameScene* board_ = nullptr;
    // The green band behind the choices (a child of the container).
    engine::Sprite* band_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Label* questionLabel_ = nullptr;
    TokenItem* tokenCopy_ = nullptr;
    bool chosen_ = false;
};
