#pragma once
// Memory (minigame index 2): pairs of character pictures on face-down small cards, against the clock.
// Two cards are turned at a time; a pair stays open, a mismatch turns back after 1 s; all pairs
// open before the time runs out wins. Difficulty 4 is the final game of a tied match: 24 cards,
// 80 s, no close button, and the report is the score (pairs found + time left in whole tenths).
//
// Card state lives in each card's tag: 1..12 face down (its pair number), pair + 100 face up and
// unmatched, 0 matched.
#include "minigames/MinigameScene.hpp"

#include <array>
#include <string>

class GameButton;
class GameCard;

class MemoryScene : public MinigameScene {
public:
    // Tag offset of an open, unmatched card, and the tag of a matched one.
    static constexpr int kOpenTag = 100;
    static constexpr int kMatchedTag = 0;
    // Seconds left below which the warning plays.
    static constexpr float kWarningTime = 5.0f;
    // Seconds before an open pair is settled: a match, a mismatch.
    static constexpr float kMatchDelay = 0.2f;
    static constexpr float kMismatchDelay = 1.0f;
    // Side of a grid cell.
    static constexpr float kCell = 120;

    // A new engine scene with Memory at a difficulty (1..3, or 4 for the final game) for the board.
    static engine::Scene* createScene(int index, int difficulty, GameScene* board);

    // Removes the cards from the game menu and deals a new face-down grid.
    void restartGame();
    // A card with pair number p was tapped.
    void memoryPressed(GameCard* card, int p);
    // Settles the two open cards (match or turn back) and ends the game as won when all are matched.
    void checkGame();
    // Memory's end: the common one in a normal game; in the final game the score is reported and
    // the scene stays when the report ended the match (the game-over scene is already on top).
    void endGame(int won) override;
    // The clock while playing: the warning once below 5 s, the end at 0, else the display.
    void update(float dt) override;
    // Deals again whenever the scene is entered.
    void onEnter() override;

    // The time left shown on the display: "%d:%02d" of the whole seconds.
    static std::string formatTime(float seconds);

    // The display of the time left, in the system menu beside the close button.
    GameButton* getTimerDisplay() const { return timerDisplay_; }
    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    float getTimeLeft() const { return timeLeft_; }
    // Sets the time left (the next frame's countdown starts from it).
    void setTimeLeft(float seconds) { timeLeft_ = seconds; }
    // Matched pairs so far; in the final game the score once reported.
    int getPairsFound() const { return pairsFound_; }
    // The fifteen pictures of the deal, in their fixed order.
    const std::array<std::string, 15>& getPictures() const { return pictures_; }

    // The frame's layout, the clock kept in the top-right corner.
    void layoutForSize(engine::Size win) override;

protected:
    void prepareRun() override;
    void prepareFirstRound() override;
    void startPlay(int difficulty) override;

private:
    MemoryScene() = default;
    // One step of the clock with dt seconds elapsed.
    void countDown(float dt);
    bool isFinalGame() const;

    GameButton* timerDisplay_ = nullptr;
    int rows_ = 3;
    int columns_ = 4;
    float timeLeft_ = 0;
    int pairsFound_ = 0;
    std::array<std::string, 15> pictures_;
    bool clockRunning_ = false;
};
