#pragma once
// Shapes shared by every board tile: the diamond cell of the staggered grid and the footprint
// a standing thing casts on it.
#include "Canvas.hpp"

namespace assetgen::boards {

// Adds the diamond centred on (cx, cy) with half-width hw and half-height hh to the path.
void pathDiamond(cairo_t* cr, double cx, double cy, double hw, double hh);

// The cell diamond of a tile picture of height h (the bottom 32 pixels of a 64-wide picture),
// grown by `grow` pixels so neighbouring tiles overlap instead of leaving a hairline seam.
void pathCell(cairo_t* cr, double h, double grow = 0.0);

// Centre of the cell diamond of a tile picture of height h.
Point cellCentre(double h);

} // namespace assetgen::boards
