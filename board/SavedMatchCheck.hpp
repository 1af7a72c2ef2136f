#pragma once
// The saved match as the menus see it: read, and checked against what the game is now, before it is
// offered. A match that cannot be continued (a damaged, cut or newer document, a board whose map is
// now broken or no longer the one it was played on, a seat whose profile was deleted) is never
// resumed into a broken board: it is moved aside with one log line and reported refused.
#include "board/model/MatchState.hpp"

#include <string>
#include <vector>

struct SavedMatchCheck {
    enum class Verdict {
        None,    // no match is saved
        Ready,   // state is a match the board can continue
        Refused, // the saved match could not be continued; it was moved aside
    };
    Verdict verdict = Verdict::None;
    MatchState state;
    std::string why; // Refused: what was wrong, in a sentence
};

// Reads and checks the saved match (the board's map is loaded to compare it with the document).
SavedMatchCheck checkSavedMatch();

// The profiles seated in the saved match, in play order; empty when none is saved or its document
// cannot be read.
std::vector<int> savedMatchProfiles();

// The finish of a board's map: the path index after the highest number of its "Numbers" layer; 0
// when the map cannot be read or holds no number.
int finishOfMap(const std::string& mapFile);

// The map file of a board number.
std::string boardMapFile(int board);
