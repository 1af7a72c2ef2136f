#pragma once
// The planet's ground: twelve diamond tiles (four plain tones, eight with detail) that fill the
// "Ground" layer under everything and tile without seams.
#include "PlanetStyle.hpp"

#include <cairo.h>

namespace assetgen::boards {

// Draws one ground tile into a 64 × 32 picture.
void drawGround(cairo_t* cr, const PlanetStyle& style, Ground ground);

} // namespace assetgen::boards
