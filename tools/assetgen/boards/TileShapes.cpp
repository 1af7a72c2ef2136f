/*
 * Builds cairo paths for the diamond cell at the bottom of a tile picture; painting them is left
 * to the caller.
 */
#include "TileShapes.hpp"

#include "BoardTiles.hpp"

namespace assetgen::boards {

void pathDiamond(cairo_t* cr, double cx, double cy, double hw, double hh) {
    cairo_move_to(cr, cx - hw, cy);
    cairo_line_to(cr, cx, cy - hh);
    cairo_line_to(cr, cx + hw, cy);
    cairo_line_to(cr, cx, cy + hh);
    cairo_close_path(cr);
}

void pathCell(cairo_t* cr, double h, double grow) {
    const Point c = cellCentre(h);
    // Growing along the diagonal keeps the 2:1 slope of the edges.
    pathDiamond(cr, c.x, c.y, kTileWidth / 2.0 + grow * 2.0, kTileHeight / 2.0 + grow);
}

// With cells 32 pixels high, a picture of height 64 has its centre at y 48.
Point cellCentre(double h) {
    return {kTileWidth / 2.0, h - kTileHeight / 2.0};
}

} // namespace assetgen::boards
