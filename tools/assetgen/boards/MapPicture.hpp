#pragma once
// Pictures of whole board maps, drawn from a map read by the engine's TMX reader and the board
// tilesets, the way the game draws them: layer by layer, row by row, each tile bottom-aligned on
// its staggered cell. Used for the board cards and for the designers' full-map previews.
#include "Tilesets.hpp"
#include "engine/services/TmxMap.hpp"

#include <optional>
#include <string>

namespace assetgen::boards {

// Draws every layer of the map with the cairo origin at the map's top-left corner (y down).
void drawMap(cairo_t* cr, const engine::TmxMap& map, const std::vector<TilesetPicture>& tilesets);

// A picture of the whole map at full size on the space background.
Surface drawWholeMap(const engine::TmxMap& map, const std::vector<TilesetPicture>& tilesets);

// A picture of the w × h map pixels from (x, y) (top-down) enlarged `zoom` times, for a close look.
Surface drawMapRegion(const engine::TmxMap& map, const std::vector<TilesetPicture>& tilesets, double x,
                      double y, double w, double h, double zoom);

// Draws the board card picture into a size × size context: a square of the map around the middle of
// its path, scaled down.
void drawBoardCard(cairo_t* cr, int size, const engine::TmxMap& map,
                   const std::vector<TilesetPicture>& tilesets);

// Reads a map file with the engine's reader; nothing (and a line on stderr) when it cannot.
std::optional<engine::TmxMap> readMapFile(const std::string& path);

} // namespace assetgen::boards
