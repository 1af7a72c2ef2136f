#pragma once
// Writes a board map as a TMX document: staggered along y with odd rows shifted, the five tilesets
// embedded (the path slabs with their "dir" property), four layers as CSV.
#include "BoardMap.hpp"
#include "assetgen/boards/BoardTiles.hpp"

#include <string>

namespace boardgen {

// The whole .tmx text of a map drawn with the tilesets of `theme`.
std::string writeTmx(const BoardMap& map, const assetgen::boards::BoardTheme& theme);

} // namespace boardgen
