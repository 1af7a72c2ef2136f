#pragma once
// A match as a model of its own: the state of MatchState and the rules as operations on it. Each
// operation returns what happened, so that a view (the board scene and its dialogs, or a computer
// player) can show it; nothing here knows of pictures, time or sounds.
//
// One turn: startTurn → throwDice → planMove → land → (chooseMinigame) → startMinigame →
// applyMinigameResult → endTurn, or land → endTurn for bonus tiles and the finish. In the final
// round: startTurn → land (the final game) → startMinigame → applyMinigameResult → startTurn.
// Each operation records the phase it leaves the turn in (what a saved match resumes from and a
// computer player reads); none refuses to run out of that order, as the board never asks so.
#include "board/model/BuildingKind.hpp"
#include "board/model/MatchState.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Match {
public:
    static constexpr int kMaxPlayers = 5;
    // The tie-break is always Memory's final game.
    static constexpr int kFinalGameIndex = 2;
    static constexpr int kFinalDifficulty = 4;
    // Of a hundred random buildings, this many are a bonus or malus.
    static constexpr int kBonusPercent = 30;

    // A random number low..high (both included) from the caller's source; set-up draws come from it.
    using Draw = std::function<int(int low, int high)>;

    // A player taking a seat: catalog item and roster slot (1..5).
    struct Seat {
        int itemId = 0;
        int seat = 1;
    };

    // A new match on a board whose finish is path index lastTile, the players in seat order, every
    // tile without a building but the finish, the board's shortcuts closed, and the random stream
    // started from seed. One seat makes a training match (single-player mode).
    Match(int board, const std::vector<Seat>& seats, int lastTile, uint64_t seed);

    // ---- set-up ----
    // Ten random swaps decide the play order: for j = 0..9, h = draw(0, players - 1) and c = j mod
    // players trade places when they differ.
    void shufflePlayOrder(const Draw& draw);
    // The kind of a new random building: thirty in a hundred a bonus or malus (18..21), else a
    // minigame (0..8).
    static int drawBuildingKind(const Draw& draw);
    // Restarts the match's random stream from a seed.
    void seedRandom(uint64_t seed) { state_.random = MatchRandom(seed).state(); }
    // Puts a building on a path index below the finish; other indices are ignored.
    void setBuilding(int pathIndex, int kind);

    // ---- the state ----
    const MatchState& state() const { return state_; }
    // Replaces the whole state (a resumed match); false, and nothing changes, when checkMatchState
    // finds it wrong.
    bool restore(const MatchState& state);

    int numPlayers() const { return static_cast<int>(state_.players.size()); }
    bool isTraining() const { return numPlayers() == 1; }
    const MatchPlayer& player(int index) const { return state_.players.at(static_cast<size_t>(index)); }
    bool isPlayer(int index) const { return index >= 0 && index < numPlayers(); }
    int currentPlayer() const { return state_.currentPlayer; }
    int round() const { return state_.round; }
    int finalRound() const { return state_.finalRound; }
    int lastTile() const { return state_.lastTile; }
    int board() const { return state_.board; }
    TurnPhase phase() const { return state_.phase; }
    const std::vector<MatchShortcut>& shortcuts() const { return state_.shortcuts; }
    // The building kind of a path index; kNone outside the path.
    int buildingAt(int pathIndex) const;
    // A player whose token reached the finish.
    bool hasFinished(int index) const { return player(index).tile >= state_.lastTile; }
    // Path progress plus the final game's score: what the standings and the podium rank by.
    int progress(int index) const { return player(index).tile + player(index).finalScore; }
    // The match is in its tie-break round: only finishers play, and they play the final game.
    bool isFinalRound() const { return state_.finalRound >= 1; }
    bool isOver() const { return state_.phase == TurnPhase::Over; }
    // The number of players whose token stands on a path index.
    int playersOnTile(int pathIndex) const;

    // ---- a turn ----
    struct TurnStart {
        bool matchOver = false;   // the match ended instead: show the podium
        int player = -1;          // whose turn it is
        std::vector<int> skipped; // players who lost their TV and sat this turn out
        bool finalRoundBegan = false;
    };
    // Passes the turn: the next player in play order, a holder of TV sitting out once; a new round
    // ends the match with exactly one finisher, starts the final round with more, and the end of
    // the final round ends the match. In the final round only finishers play.
    TurnStart startTurn();

    // The index into shortcuts of the closed shortcut that only this player has not passed yet (tile
    // at most its start while everyone else is beyond it), or -1.
    int shortcutOfferFor(int playerIndex) const;

    // Opens a shortcut (a board can also open one outside a throw); false for an index outside the
    // list, true when it is open now.
    bool openShortcut(int shortcut);

    struct Throw {
        int face = 0;                // 1..6
        int steps = 0;               // face (twice with LOLLIPOP) plus the modifier
        int offeredShortcut = -1;    // the shortcut offered this turn, or -1
        bool shortcutOpened = false; // the face was even and opened it
    };
    // The current player throws the dice from the match's random stream.
    Throw throwDice();

    struct MovePlan {
        int from = 0;
        std::vector<int> hops; // the path index after each step, in order
        int to = 0;            // where the token stops
    };
    // Plans a player's move of steps tiles and puts the token on its end at once: forwards each
    // step follows an open shortcut starting on the tile, else the next tile; backwards the one
    // before. No step goes below tile 1 or past the finish; the move stops there.
    MovePlan planMove(int playerIndex, int steps);

    enum class LandingKind {
        None,                // no current player
        Nothing,             // a tile without a building: the turn ends
        ChooseMinigame,      // JOLLY
        ChooseDifficulty,    // a minigame tile (kind is its index)
        Bonus,               // SHIELD, TV or LOLLIPOP is now held
        Finished,            // crossed the line, others still to play this round: the turn ends
        FinishedLastOfRound, // crossed the line as the last of the round: the round ends at once
        FinalGame,           // the final round: the final game starts
    };
    struct Landing {
        LandingKind what = LandingKind::None;
        int kind = building::kNone; // the building of the tile
    };
    // The effect of the tile the current player stands on. Stopping uses up the modifier and any
    // held bonus but SHIELD.
    Landing land();

    // JOLLY: the player picked a minigame; its difficulty comes next.
    void chooseMinigame(int index);
    // The minigame starts at a difficulty.
    void startMinigame(int index, int difficulty);

    // What a minigame result would make of a player's next throw.
    struct Outcome {
        int modifier = 0; // the result, or 0 for a loss under a SHIELD
        bool shielded = false;
    };
    Outcome outcomeOf(int playerIndex, int result) const;

    struct Result {
        bool finalGame = false; // the score went to the final game; the next turn follows at once
        Outcome outcome;        // outside the final round: the new modifier
    };
    // A minigame's report for the current player: +difficulty won, -difficulty lost, the score in
    // the final game. Outside it the result becomes the modifier (in a match of two or more) and the
    // held bonus is spent.
    Result applyMinigameResult(int result);

    struct TurnEnd {
        bool showHint = false; // the turn-end hint shows on the first 2 × players − 1 turn ends
    };
    // The current turn is over; the turn button passes it on.
    TurnEnd endTurn();

    // ---- the end ----
    // Play-order indices from first to last by progress; equal progress keeps play order.
    std::vector<int> ranking() const;
    // The final game's score: the pairs found plus the seconds left in whole tenths.
    static int finalGameScore(int pairsFound, double secondsLeft);

private:
    MatchPlayer* current();

    MatchState state_;
};
