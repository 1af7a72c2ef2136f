#pragma once
// Everything a match is, as plain data: the board, its path and buildings, the shortcuts, the
// players in play order, whose turn it is and where in the turn the match stands, and the state of
// the match's random stream. A match saved as this and restored goes on exactly where it was.
#include "board/model/MatchRandom.hpp"

#include <string>
#include <vector>

// Where in the turn (or the match) play stands.
enum class TurnPhase {
    BeforeFirstTurn,    // no turn has started yet
    AwaitingThrow,      // the dice dialog waits for "GO!" and the throw
    Thrown,             // the face and the steps are known; the token has not set off yet
    Moving,             // the token stands on the end of its move (and walks there); its tile is next
    ChoosingMinigame,   // a JOLLY tile (or training): the player picks a minigame
    ChoosingDifficulty, // a minigame tile: the player picks EASY, MEDIUM or HARD
    InMinigame,         // the minigame is being played at the chosen difficulty
    ShowingResult,      // the result is stored as the next modifier; its dialog is open
    ShowingBonus,       // a bonus was taken; its dialog is open
    TurnEnded,          // the turn button passes the turn on
    AwaitingFinalGame,  // the final round's dialog waits for "GO!"
    InFinalGame,        // a finisher plays the final game
    Over,               // the podium has the last word
};

struct MatchPlayer {
    int itemId = 0;     // catalog item of the player (a user id in a match, 150 in training)
    int seat = 1;       // roster slot 1..5; picks the token's colour
    int tile = 0;       // path index, 0 (start) to lastTile (finished)
    int modifier = 0;   // added to the next throw; set by a minigame result
    int bonus = 0;      // held SHIELD, TV or LOLLIPOP (building kind), or 0
    int finalScore = 0; // the final game's score, after a final round

    bool operator==(const MatchPlayer&) const = default;
};

struct MatchShortcut {
    int from = 0; // path index where it starts
    int to = 0;   // path index where it lands
    bool open = false;

    bool operator==(const MatchShortcut&) const = default;
};

struct MatchState {
    int board = 0;              // board number 1..5, 0 in training
    int lastTile = 0;           // path index of the finish
    std::vector<int> buildings; // building kind of each path index 0..lastTile
    std::vector<MatchShortcut> shortcuts;
    std::vector<MatchPlayer> players; // in play order
    int currentPlayer = -1;           // index into players; -1 before the first turn
    int round = 1;
    int finalRound = -1; // the tie-break round; -1 while there is none
    int hintsLeft = 0;   // turn-end hints still to show

    TurnPhase phase = TurnPhase::BeforeFirstTurn;
    int face = 0;       // the last throw's face, 0 before it
    int moveFrom = 0;   // the planned move: the tile it started from
    int moveSteps = 0;  // ... and its steps (throw and modifier), negative backwards
    int minigame = -1;  // the minigame chosen or played this turn, -1 none
    int difficulty = 0; // its difficulty 1..3, 4 for the final game
    int lastResult = 0; // the last minigame report
    MatchRandom::State random{};

    bool operator==(const MatchState&) const = default;
};

// What is wrong with a state, in a sentence; empty when it is a state a match can be in.
std::string checkMatchState(const MatchState& state);

// The phase's stable name in saved matches ("awaitingThrow"), and back; false for an unknown name.
const char* turnPhaseName(TurnPhase phase);
bool turnPhaseFromName(const std::string& name, TurnPhase& phase);
