#pragma once
// The drawing toolkit every picture family shares: path builders, the house look (base colour with a
// shadow crescent at the lower right, a highlight crescent at the upper left and a dark outline),
// soft shadows and glows, and a repeatable random source for scattered details.
#include "Palette.hpp"

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

// Adds a shape to the current path of the context (in user coordinates) without filling it.
using PathFn = std::function<void(cairo_t*)>;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// Sets an opaque or translucent colour as the source.
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// The house corner radius of a box or button: 12 % of its shorter side.
double cornerRadius(double w, double h);

// Path builders (each adds one closed sub-path).
void pathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pathCircle(cairo_t* cr, double cx, double cy, double r);
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A polygon whose corners are rounded with radius r (clamped to half of each edge).
void pathRoundedPolygon(cairo_t* cr, const std::vector<Point>& pts, double r);
// A star of `points` tips, the first tip at `rotationDeg` (−90 points up), corners rounded by r.
void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double r = 0.0,
              double rotationDeg = -90.0);

// Shading of drawShaded.
struct Look {
    double outline = 3.0; // width of the dark outline (0: none)
    double shade = -1.0;  // depth of the lower-right shadow crescent (negative: 9 % of the shorter side)
    double shine = -1.0;  // depth of the upper-left highlight crescent (negative: 5 % of the shorter side)
};

// Fills the shape with the base tone, adds the shadow and highlight crescents, then the outline.
void drawShaded(cairo_t* cr, const PathFn& path, const Tones& tones, const Look& look = {});
// Fills the shape with one colour.
void fillPath(cairo_t* cr, const PathFn& path, Rgb c, double alpha = 1.0);
// Strokes the shape with the outline colour and round joins.
void strokeOutline(cairo_t* cr, const PathFn& path, double width, Rgb c = pal::kOutline, double alpha = 1.0);
// Fills the shape with a vertical gradient from `top` at y0 to `bottom` at y1.
void fillVertical(cairo_t* cr, const PathFn& path, double y0, Rgb top, double y1, Rgb bottom,
                  double alpha = 1.0);

// A blurred copy of the shape in black, offset by (dx, dy), drawn under what follows.
void dropShadow(cairo_t* cr, const PathFn& path, double dx, double dy, double blur, double alpha = 0.25);
// The soft ellipse under standing things (#000000 at 25 % by default).
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.25);
// A round glow fading from `alpha` at the centre to nothing at radius r.
void radialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// A four-pointed twinkle (sparkle) of the given radius.
void sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0);

// Repeatable pseudo-random numbers (splitmix64), identical on every machine and run.
class Rng {
public:
    // A source seeded with `seed`.
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    // The next raw 64-bit value.
    std::uint64_t next();
    // A real in [lo, hi).
    double uniform(double lo, double hi);
    // An integer in [lo, hi].
    int range(int lo, int hi);

private:
    std::uint64_t state_;
};

// Scatters `count` stars over w × h: tiny dots, some with a soft halo, a few sparkles.
void starField(cairo_t* cr, double w, double h, int count, std::uint64_t seed, double maxRadius = 1.6);

} // namespace assetgen
