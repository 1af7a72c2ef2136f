#pragma once
// The four layers of a board map, GID by GID, made from a checked layout: "Ground" (the planet's
// surface), "Base" (path slabs with their "dir"), "Buildings" (placeholders, the finish building and
// scenery) and "Numbers" (start, finish, the numbered tiles and the shortcuts' barriers).
#include "BoardLayout.hpp"

#include <cstdint>
#include <vector>

namespace boardgen {

// One layer: width × height GIDs, row-major, 0 = empty.
struct LayerGrid {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> gids;

    LayerGrid(int w, int h) : width(w), height(h), gids(static_cast<size_t>(w * h), 0) {}
    uint32_t at(TileCoord t) const { return gids[static_cast<size_t>(t.y * width + t.x)]; }
    void set(TileCoord t, uint32_t gid) { gids[static_cast<size_t>(t.y * width + t.x)] = gid; }
};

struct BoardMap {
    LayerGrid ground;
    LayerGrid base;
    LayerGrid buildings;
    LayerGrid numbers;

    BoardMap(int w, int h) : ground(w, h), base(w, h), buildings(w, h), numbers(w, h) {}
};

// Lays the path, its marks and the building placeholders (kinds drawn from the seed), then the
// ground and the scenery around them.
BoardMap composeBoardMap(const BoardSpec& spec, const BoardLayout& layout);

} // namespace boardgen
