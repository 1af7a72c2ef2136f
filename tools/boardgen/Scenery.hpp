#pragma once
// Dresses a board: the planet's ground under everything, and rocks, crystals and plants on the
// "Buildings" layer wherever they hide neither the path nor a building. Deterministic per seed.
#include "BoardMap.hpp"

namespace boardgen {

// Fills the "Ground" layer and the free cells of the "Buildings" layer.
void decorate(const BoardSpec& spec, const BoardLayout& layout, BoardMap& map);

} // namespace boardgen
