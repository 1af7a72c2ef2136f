#pragma once
// Framing figures into pictures: measure what a figure really covers (hats, ears, tails
// included) and scale it into a box, or crop it into a portrait medallion, a token face or the
// bust that rises from a hole.
#include "tools/assetgen/pictures/cast/Figure.hpp"
#include "tools/assetgen/pictures/cast/Ink.hpp"

#include <cairo.h>

namespace assetgen::cast {

struct Box {
    double x, y, w, h;
};

// The outline width for a figure of the given drawn height: 3 px at full size, thinner for the
// small copies so details do not clog.
double outlineFor(double height);

// The area the figure covers when drawn at height 100 with its feet at the origin; with a cut,
// only what lies above the height y = cut (figure units, negative is up) counts.
Box figureExtents(const Look& look, const RigPose& pose, View view, double cut = 1e9);

// Draws the whole figure as large as fits in the box, centred across and standing on the box's
// bottom (or centred both ways); returns the height it was drawn at. An outline of 0 takes
// outlineFor(the drawn height).
double drawFitted(cairo_t* cr, const Look& look, const RigPose& pose, Box box, bool centred = false,
                  View view = View::Full, double outlinePx = 0.0);

// A portrait medallion filling w × h: a backdrop disc with the character from the chest up, the
// head free to rise over the disc's top; outlinePx is the figure's outline width.
void drawMedallion(cairo_t* cr, const Look& look, const RigPose& pose, Rgb backdrop, int w, int h,
                   double outlinePx);

// The head and what sits on it, as large as fits in the circle inscribed in w × h, with the
// given outline width.
void drawFace(cairo_t* cr, const Look& look, const RigPose& pose, int w, int h, double outlinePx);

// The character from the waist up with the head at the top of w × h (it rises out of a hole, so
// its lower edge is hidden by the rim).
void drawRiser(cairo_t* cr, const Look& look, const RigPose& pose, int w, int h);

} // namespace assetgen::cast
