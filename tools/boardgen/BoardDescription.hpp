#pragma once
// The readable description of one board (resources/boards/boardN.txt) and its parser.
//
// One statement per line, '#' starts a comment:
//   board N                  board number 1..5
//   name TITLE               the planet's title
//   theme KEY                tileset theme (mars, saturn, jupiter, pluto, venus)
//   size W H                 map size in tiles
//   tiles T                  path index of the finish (highest tile number + 1), checked
//   seed S                   seed of the scenery and of the placeholders' starting kinds
//   scenery R C P D          weights of rocks, crystals and plants in the land, and its density (%)
//   start X Y                tile coordinate of the start
//   path STEP...             the main path from the start (may repeat; the lines join)
//   shortcut F T block X1 Y1 X2 Y2 path STEP...
//                            side path from tile F to tile T through the two blocked tiles
// A STEP is a direction ur, ul, dr or dl (up-right, up-left, down-right, down-left on screen)
// with an optional count ("ur3"), or "n", which numbers the tile just reached with the next number.
// The last tile the main path reaches is the finish.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boardgen {

// A tile coordinate of a map layer (x across, y down the rows).
struct TileCoord {
    int x = 0;
    int y = 0;
    bool operator==(const TileCoord&) const = default;
};

struct ShortcutSpec {
    int from = 0;
    int to = 0;
    TileCoord blocked[2];
    std::vector<int> steps; // direction bits, walked from the `from` tile
};

struct BoardSpec {
    int board = 0;
    std::string name;
    std::string theme;
    int width = 0;
    int height = 0;
    int tiles = 0;
    uint32_t seed = 1;
    TileCoord start;
    std::vector<int> steps;                  // direction bits of the main path, in walking order
    std::vector<int> numberedAfter;          // for each number n (from 1): how many steps lead to its tile
    int rocks = 1, crystals = 1, plants = 1; // how often each kind of scenery grows
    int density = 100;                       // scenery density in percent of the usual
    std::vector<ShortcutSpec> shortcuts;
};

// Parses a description; on failure returns nothing and says why (with the line number) in *error.
std::optional<BoardSpec> parseBoardSpec(std::string_view text, std::string* error);

} // namespace boardgen
