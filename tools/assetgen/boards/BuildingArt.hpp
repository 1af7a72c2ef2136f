#pragma once
// The buildings that stand beside the numbered tiles: one per minigame (kinds 0..8), the finish
// (17) and the four bonus tiles (18..21), each with a second animation frame. The same drawing
// serves the 64 × 80 board tiles and the bigger menu pictures.
#include <cairo.h>

namespace assetgen::boards {

// Draws building `kind` (frame 0 or 1) with the centre of its footprint at (cx, baseY), `scale`
// times the size of a board tile (1: 48 pixels wide, 66 tall above the footprint's centre).
void drawBuilding(cairo_t* cr, int kind, int frame, double cx, double baseY, double scale);

} // namespace assetgen::boards
