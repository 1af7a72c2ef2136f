#pragma once
// Path slabs: a paved diamond, lighter than the planet's ground, with a raised kerb on every edge
// where the path does not continue, so neighbouring slabs join into one road. The lit twin glows.
#include "PlanetStyle.hpp"

#include <cairo.h>

namespace assetgen::boards {

// Draws the slab joining the neighbours in `mask` (direction bits) into a 64 × 32 picture.
void drawPathTile(cairo_t* cr, const PlanetStyle& style, int mask, bool lit);

} // namespace assetgen::boards
