#pragma once
// The turns of the computers in a match. A node on the board that, while the current player is a
// computer, reads where the turn stands from the match model (its phase) and takes the turn's steps
// by itself at a pace people can follow, through the board's entry points (the steps a press on the
// dialog would take, without any tap): the dice rolls and stops, the difficulty or JOLLY's minigame
// is chosen by the rules of its strength (board/ComputerChoices), bonus and result are shown for a
// moment, the turn is passed on; the minigame is played on screen by ComputerPlayer. The dialogs of
// its turn take no taps from the people.
//
// It waits, and its clock stands still, while the current player is a person, while the pause
// dialog is open and while the board is not the running scene, so a computer never acts in a
// person's turn or behind the pause dialog.
#include "engine/scene/Node.hpp"

#include <cstdint>
#include <random>
#include <string>

class GameScene;
class MinigameScene;

class ComputerTurn : public engine::Node {
public:
    // Seconds a computer takes, from the moment a step is shown, before it takes it.
    static constexpr float kGoDelay = 1.0f;      // the dice dialog before the dice rolls
    static constexpr float kRollTime = 1.2f;     // the rolling dice before it stops
    static constexpr float kChoiceDelay = 1.5f;  // the difficulty or minigame choice
    static constexpr float kShowDelay = 2.0f;    // a bonus or a result on screen
    static constexpr float kTurnEndDelay = 1.5f; // the board after the turn, before passing it on

    // A new node for the board. Its choices and its luck in a minigame are drawn from where the match
    // stands (its random stream, round, player and phase): a match resumed from its saved state meets
    // the same draws as without the break, and playing a computer's game again after a resume
    // cannot change its fortune.
    static ComputerTurn* create(GameScene* board);

    // The strength 1..3 of the player at a play-order index when it is a computer, else 0.
    int strengthOf(int playerIndex) const;
    // True while the current player is a computer.
    bool isComputersTurn() const;
    // A minigame about to be pushed for the current player: a computer's is played by it.
    void takeOver(MinigameScene* game);

    void update(float dt) override;

    // Seconds the current step has waited (only counted while the computer may act).
    float getWaited() const { return waited_; }

private:
    explicit ComputerTurn(GameScene* board) : board_(board) {}
    // True while the computer may act: its turn, the board running, no pause dialog.
    bool mayAct() const;
    // A key for the step the turn is at: the waiting starts again when it changes.
    std::string stepKey() const;
    // The step, once it has waited its time.
    void act();
    // The dialog of a computer's step takes no taps from the people.
    static void handsOff(engine::Node* dialog);
    // The draws of the step the match stands at.
    std::mt19937 streamOfPosition() const;
    double roll() const;

    GameScene* board_;
    std::string step_;
    float waited_ = 0;
};
