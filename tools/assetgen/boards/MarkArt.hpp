#pragma once
// The marks of the "Numbers" layer, each on a 64 × 64 picture whose cell is the bottom 32 pixels:
// the numbered plates, the start pad, the finish pad and the shortcut gates.
#include <cairo.h>

namespace assetgen::boards {

// The plate of path tile n (1..48): a purple disc with a gold rim and the number on it.
void drawNumberMark(cairo_t* cr, int n);
// The start: a green pad with a pennant.
void drawStartMark(cairo_t* cr);
// The finish: a chequered pad with a chequered flag.
void drawFinishMark(cairo_t* cr);
// A closed gate standing across the path; `acrossSlash` for a path running "/" (up-right).
void drawBarrierMark(cairo_t* cr, bool acrossSlash);

} // namespace assetgen::boards
