#pragma once
// A text picture of a board for designing descriptions: one row of text per map row, odd rows
// shifted by half a tile as on screen, two characters per tile.
#include "BoardMap.hpp"

#include <string>

namespace boardgen {

// ".." path, "ss" side path, "07" numbered tile, "ST"/"FI" start and finish, "XX" barrier,
// "HH" building, "FB" finish building, "^^" tall and ",," low scenery.
std::string asciiView(const BoardLayout& layout, const BoardMap& map);

} // namespace boardgen
