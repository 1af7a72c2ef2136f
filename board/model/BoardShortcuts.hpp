#pragma once
// The shortcuts of each board: where each starts and lands (path indices) and the two barrier tiles
// of the map's "Numbers" layer that block it while it is closed (a negative coordinate is none).
#include <vector>

struct BoardShortcut {
    int from = 0;
    int to = 0;
    int barrierX1 = -1, barrierY1 = -1;
    int barrierX2 = -1, barrierY2 = -1;
};

// The shortcuts of board 1..5 in their fixed order; none for any other number.
std::vector<BoardShortcut> shortcutsOfBoard(int board);
