#pragma once
// The space the menus and the board float in: the scrolling space strip, the five planets, the
// corner borders of the menus and the glass panes over the board preview.
#include "Picture.hpp"

#include <cstdint>

namespace assetgen {

// The Scenery-group pictures of this family.
PictureList spacePictures();

// Draws planet n (1 MARS, 2 SATURN, 3 JUPITER, 4 PLUTO, 5 VENUS) centred on (cx, cy) with body
// radius r (Saturn's ring reaches 1.75 r to the sides).
void drawPlanet(cairo_t* cr, int n, double cx, double cy, double r);

// Fills w × h with the deep-space backdrop (gradient, nebulae and stars), seamless when tiled
// along x.
void drawSpace(cairo_t* cr, int w, int h, std::uint64_t seed);

} // namespace assetgen
