#pragma once
// The scenery of the "Buildings" layer: rocks, crystals and plants in each planet's own style,
// each standing on the cell of a 64 × 64 picture (the bottom 32 pixels).
#include "PlanetStyle.hpp"

#include <cairo.h>

namespace assetgen::boards {

// Draws one scenery piece into a 64 × 64 picture.
void drawScenery(cairo_t* cr, const PlanetStyle& style, Scenery piece);

} // namespace assetgen::boards
