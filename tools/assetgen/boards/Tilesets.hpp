#pragma once
// The board tilesets: each drawn as one picture of equal tiles in the layout of BoardTiles.hpp,
// kept in memory for the map pictures and written as PNG files for the game.
#include "BoardTiles.hpp"

#include <cairo.h>
#include <memory>
#include <string>
#include <vector>

namespace assetgen::boards {

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// One tileset picture and the tileset it belongs to.
struct TilesetPicture {
    TilesetInfo info;
    Surface surface;
};

// Draws the five tilesets a board of this theme uses.
std::vector<TilesetPicture> drawTilesets(const BoardTheme& theme);

// The "boards" generator of assetgen: writes every board tileset picture into outDir.
bool generateBoardTilesets(const std::string& outDir);

} // namespace assetgen::boards
