#pragma once
// The tracking game on a square grid of small cards that In & Out plays with sliding lines and its
// twin Where Is with swaps of neighbours. Both deal, preview, draw their moves, take the picks and
// end alike; only the move (swapCards), the pictures, the pace and two texts differ.
//
// One round: the grid is dealt face down with one or two sought cards (mark 1) among the others;
// at 1 s every card turns up, at 2 s down again; from 2.5 s one move is played per interval; after
// the last, every card is enabled and the player picks the sought cards (one at difficulty 1, two
// otherwise). A wrong pick is judged and counted, and the second pick is still awaited; after the
// last expected pick the sought cards still hidden are shown, and 1 s later the game ends.
//
//   difficulty   grid    sought   moves
//   1            3 x 3   1        5
//   2            4 x 4   2        10
//   3            4 x 4   2        15
#include "minigames/MinigameScene.hpp"

#include <string>
#include <vector>

class GameCard;

class InoutGridScene : public MinigameScene {
public:
    // Side of a grid cell.
    static constexpr float kCell = 120;
    // The largest grid side the tables hold.
    static constexpr int kMaxSide = 7;
    // Seconds from the start of play: cards turn up, turn down, the first move begins.
    static constexpr float kPreviewAt = 1.0f;
    static constexpr float kPreviewTime = 1.0f;
    static constexpr float kFirstMoveAt = 2.5f;
    // Seconds a card takes to move one cell.
    static constexpr float kMoveTime = 0.45f;
    // Seconds the sought cards stay revealed before the end.
    static constexpr float kRevealTime = 1.0f;

    // One move drawn at the start of play: the cell (In & Out) or card (Where Is) it goes through,
    // and its steps (one of them +1 or -1, the other 0).
    struct Move {
        int subject;
        int columnStep;
        int rowStep;
    };

    // Plays one move: slides the line through a cell (In & Out) or swaps a card with a neighbour
    // (Where Is).
    virtual void swapCards(int subject, int columnStep, int rowStep) = 0;

    // Ends the game once the round is over (or after a wrong pick), else deals the grid face down.
    void nextRound();
    // Enables every card and asks for the sought cards.
    void openRound();
    // A card was tapped during the answer: judges it as a pick. Taps on a card already picked and taps
    // once the expected picks are made are ignored.
    void gamePressed(GameCard* card, int tag);

    // Centre of grid cell (column, row).
    engine::Vec2 cellPosition(int column, int row) const;
    // Cell index of (column, row), and back.
    int cellIndex(int column, int row) const { return row * columns_ + column; }
    int columnOf(int cell) const { return cell % columns_; }
    int rowOf(int cell) const { return cell / columns_; }

    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    // Moves a round plays.
    int getMoveCount() const { return moves_; }
    // The dealt cells of the sought cards while play runs; set to -1 as the picks are made.
    int getFirstSought() const { return firstSought_; }
    int getSecondSought() const { return secondSought_; }
    int getWrongPicks() const { return wrongPicks_; }
    // -1 after set-up, 0 while the round is played.
    int getRound() const { return round_; }
    // The moves drawn when play started, in playing order.
    const std::vector<Move>& getMoves() const { return drawnMoves_; }
    // Picks still expected: 2, 1, or 0 once the round is answered.
    int picksLeft() const;
    // Seconds from the start of play to the answer.
    float answerTime() const;

protected:
    // What the two games show and how fast they move.
    struct Look {
        const char* firstPicture;  // the first sought card
        const char* secondPicture; // the second sought card (difficulties 2 and 3)
        const char* otherPicture;  // every other card
        float moveInterval;        // seconds from one move to the next
        const char* findKey;       // the description while the player picks
        const char* find;
        const char* oneMoreKey; // after the first of two picks
        const char* oneMore;
        // With one sought card (difficulty 1) the texts speak of one: the description, and the
        // description while the player picks.
        const char* soloDescriptionKey;
        const char* soloDescription;
        const char* soloFindKey;
        const char* soloFind;
    };
    explicit InoutGridScene(const Look& look) : look_(look) {}

    void prepareRun() override;
    void prepareFirstRound() override;
    void startPlay(int difficulty) override;

    // The tag of the card dealt in a cell; the game records it in its own table.
    virtual int dealTag(int cell) = 0;
    // A new card at half scale, disabled, in the game menu, whose tap is gamePressed.
    GameCard* addCard(const std::string& picture, int side, int tag, int mark);

    int rows_ = 3;
    int columns_ = 3;

private:
    // Marks and turns up every sought card still face down; the end follows after 1 s.
    void finishRound();

    Look look_;
    int firstSought_ = 0;
    int secondSought_ = 0;
    int sought_ = 1;
    int moves_ = 5;
    int round_ = -1;
    int rounds_ = 1;
    int wrongPicks_ = 0;
    int allowedWrongPicks_ = 1;
    std::vector<Move> drawnMoves_;
};
