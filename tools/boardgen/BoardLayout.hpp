#pragma once
// The walkable shape of a board worked out from its description: the main path with its numbered
// tiles, the shortcuts' side paths and where each numbered tile's building stands. Building it
// checks every rule the game relies on; a description that breaks one is refused with the reason.
#include "BoardDescription.hpp"

#include <optional>
#include <string>
#include <vector>

namespace boardgen {

// A cell of the board's 100 × 100 grid: r = 2x + (y AND 1), c = y. The four neighbours of a tile
// are the four diagonal neighbours of its cell.
struct Cell {
    int r = 0;
    int c = 0;
    bool operator==(const Cell&) const = default;
};

// The cell of a tile coordinate, and back.
Cell cellOf(TileCoord t);
TileCoord tileOf(Cell cell);
// The neighbour of a cell in one direction bit.
Cell step(Cell cell, int dir);
// The direction bit leading from a to its neighbour b; 0 when they are not neighbours.
int directionTo(Cell a, Cell b);

struct SidePath {
    int from = 0;
    int to = 0;
    std::vector<Cell> cells; // between the two numbered tiles, in walking order
    Cell blocked[2];
};

struct BoardLayout {
    int width = 0;
    int height = 0;
    std::vector<Cell> path;      // the main path, start first and finish last
    std::vector<int> indexOf;    // path index (0 start .. lastTile finish) → position in `path`
    std::vector<SidePath> sides; // in the order of the description (and of the game's table)
    std::vector<Cell> buildings; // placeholder of each numbered tile n at buildings[n - 1]
    Cell finishBuilding;         // where the finish building stands (scenery, not a placeholder)
    int lastTile() const { return static_cast<int>(indexOf.size()) - 1; }
};

// Walks the description and checks it; on failure returns nothing and explains in *error.
std::optional<BoardLayout> buildLayout(const BoardSpec& spec, std::string* error);

} // namespace boardgen
