#pragma once
// The one painting style of every cast picture: flat base colour, one shadow tone along the
// lower right edge, one highlight along the upper left edge (light from the top left), and a dark
// outline drawn under the colour so that overlapping pieces of one part merge without seams.
#include <cairo.h>
#include <cstdint>
#include <functional>

namespace assetgen::cast {

// An opaque colour, components 0..1.
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// The colour of a 0xRRGGBB value.
constexpr Rgb hex(uint32_t v) {
    return {static_cast<double>((v >> 16) & 0xff) / 255.0, static_cast<double>((v >> 8) & 0xff) / 255.0,
            static_cast<double>(v & 0xff) / 255.0};
}

// The outline colour of every character (dark violet, never pure black).
inline constexpr Rgb kOutline = hex(0x2B2140);
inline constexpr Rgb kWhite = hex(0xFFFFFF);

// The colour darkened by the given fraction (the shadow tone uses 0.18).
Rgb darker(Rgb c, double amount = 0.18);
// The colour moved towards white by the given fraction (the highlight tone uses 0.20).
Rgb lighter(Rgb c, double amount = 0.20);
// The straight mix of a and b, t = 0 gives a.
Rgb mix(Rgb a, Rgb b, double t);

// Sets the source colour.
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Appends a closed path to the current path; every painted part is such a function.
using PathFn = std::function<void(cairo_t*)>;

// How a part is painted. Widths are in device pixels, shifts in fractions of the part's smaller
// side (its thickness), so limbs and heads get proportionate tones.
struct Ink {
    double outline = 3.0;    // outline width in device pixels; 0 for none
    double shadow = 0.16;    // depth of the shadow band; 0 for none
    double highlight = 0.07; // depth of the highlight band; 0 for none
    double maxBand = 1e9;    // upper bound of both bands in device pixels (large flat parts)
    double size = 0.0;       // thickness in user units the bands refer to; 0 = smaller bbox side
};

// Paints the union of the closed subpaths drawn by `path` in the house style.
void paint(cairo_t* cr, const PathFn& path, Rgb base, const Ink& ink);

// Fills the path in one colour, without tones or outline (eyes, mouths, small marks).
void fillFlat(cairo_t* cr, const PathFn& path, Rgb colour, double alpha = 1.0);

// Strokes the path with round caps and joins; the width is in device pixels.
void strokeLine(cairo_t* cr, const PathFn& path, Rgb colour, double devicePixels);

// The soft ground shadow under standing things: black at 25 % fading out at the rim.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry);

// Path builders. Each appends closed subpaths turning the way cairo_arc turns (clockwise on
// screen), so overlapping subpaths of one part fill as a union under the winding rule.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A stadium from (x0, y0) to (x1, y1) with the given radius: a limb segment.
void capsulePath(cairo_t* cr, double x0, double y0, double x1, double y1, double radius);
// A star with the given number of points; inner is the inner radius as a fraction of r.
void starPath(cairo_t* cr, double cx, double cy, double r, double inner = 0.45, int points = 5);
// An elliptic ring around (cx, cy): the band between radii (1 ± width / 2) × (rx, ry).
void ringPath(cairo_t* cr, double cx, double cy, double rx, double ry, double width);
// A tube along the cubic Bézier p0 c1 c2 p1 whose radius goes from r0 to r1 (tails, stems).
void tubePath(cairo_t* cr, double p0x, double p0y, double c1x, double c1y, double c2x, double c2y, double p1x,
              double p1y, double r0, double r1);
// A smooth closed curve through count points (x, y pairs, clockwise on screen).
void blobPath(cairo_t* cr, const double* xy, int count);

} // namespace assetgen::cast
