#pragma once
// Text inside pictures: shaped with HarfBuzz (so Arabic joins and Devanagari clusters come out
// right) and turned into cairo outlines, which can then be filled, shaded and outlined like any
// other shape.
#include "Canvas.hpp"

#include <string>

namespace assetgen {

// The fonts pictures use: the game's rounded bold face, and the Noto faces of the two scripts it
// does not cover.
enum class Font {
    Rounded,    // Comfortaa Bold: Latin and Cyrillic titles, numbers, logos
    Arabic,     // Noto Naskh Arabic Bold
    Devanagari, // Noto Sans Devanagari Bold
};

// A shaped line of text at a given size. Coordinates are relative to the pen start on the baseline
// (y down, so ink above the baseline has negative y).
struct TextShape {
    PathFn path;   // adds the glyph outlines at the pen start (0, 0)
    double x1 = 0; // ink box
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double width() const { return x2 - x1; }
    double height() const { return y2 - y1; }
};

// Shapes one line of UTF-8 text (direction and script guessed from the text) at `size` pixels.
TextShape shapeText(const std::string& utf8, Font font, double size);

// The text's outline path scaled to fit inside w × h (never above `size`) and centred on (cx, cy)
// by its ink box.
PathFn textInBox(const std::string& utf8, Font font, double size, double cx, double cy, double w, double h);

// Draws text fitted into the box: a dark outline of `outline` width (drawn under the fill, so the
// letters keep their full weight) and the fill colour on top.
void drawText(cairo_t* cr, const std::string& utf8, Font font, double size, double cx, double cy, double w,
              double h, Rgb fill = pal::kWhite, double outline = 3.0);

} // namespace assetgen
