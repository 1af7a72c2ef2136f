/*
 * Paints one ground tile at a time: a flat diamond in a planet's ground tone, a dusting of random
 * grains, then the detail of the requested kind. drawGround clips to the diamond before any grain
 * or detail goes on, so the helpers may draw past its edges without marking the rest of the
 * picture. The random shapes come from fixed seeds that do not depend on the planet, so a kind
 * keeps its layout from planet to planet and changes in colour.
 */
#include "GroundArt.hpp"

#include "TileShapes.hpp"

#include <cmath>

namespace assetgen::boards {

namespace {

constexpr double kH = kTileHeight;

// Tiny grains of lighter and darker ground, so the flat tones read as a surface.
void grains(cairo_t* cr, Rgb base, int count, std::uint64_t seed, double strength) {
    // Each grain takes its draws in the order x, y, tone, radius; another order or an extra draw
    // moves the later grains.
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.uniform(4, 60), y = rng.uniform(3, 29);
        const bool light = rng.range(0, 1) == 1;
        cairo_new_path(cr);
        pathCircle(cr, x, y, rng.uniform(0.5, 1.3));
        setColor(cr, light ? lighter(base, strength) : darker(base, strength), 0.8);
        cairo_fill(cr);
    }
}

// Layers three ellipses, so the order matters: a light rim, the dark wall, then a floor shifted
// right and down, which leaves the wall thickest at the upper left. The height is half the width,
// like the 64 × 32 tile.
void crater(cairo_t* cr, const PlanetStyle& s, double cx, double cy, double rx) {
    const double ry = rx * 0.5;
    cairo_new_path(cr);
    pathEllipse(cr, cx, cy + ry * 0.18, rx * 1.12, ry * 1.12);
    setColor(cr, lighter(s.ground[2], 0.18));
    cairo_fill(cr);
    cairo_new_path(cr);
    pathEllipse(cr, cx, cy, rx, ry);
    setColor(cr, s.groundMark);
    cairo_fill(cr);
    cairo_new_path(cr);
    pathEllipse(cr, cx + rx * 0.12, cy + ry * 0.16, rx * 0.8, ry * 0.72);
    setColor(cr, darker(s.ground[1], 0.12));
    cairo_fill(cr);
}

void crack(cairo_t* cr, Rgb c, std::uint64_t seed) {
    Rng rng(seed);
    double x = rng.uniform(12, 22), y = rng.uniform(10, 20);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    // Five steps of 4 to 8 pixels from a start at 12 to 22 end at x between 32 and 62.
    for (int i = 0; i < 5; ++i) {
        x += rng.uniform(4, 8);
        y += rng.uniform(-3, 3);
        cairo_line_to(cr, x, y);
    }
    setColor(cr, c, 0.85);
    cairo_set_line_width(cr, 1.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

} // namespace

void drawGround(cairo_t* cr, const PlanetStyle& s, Ground g) {
    // The first four values of Ground index the plain tones directly, so they must stay in front
    // and in tone order. The number also seeds the base grains.
    const int variant = static_cast<int>(g);
    const Rgb base = variant < 4                                  ? s.ground[variant]
                     : g == Ground::Cracks || g == Ground::Streak ? s.ground[1]
                     : g == Ground::Dust                          ? s.ground[3]
                                                                  : s.ground[2];
    cairo_save(cr);
    cairo_new_path(cr);
    pathCell(cr, kH, 0.6);
    setColor(cr, base);
    // The fill keeps its path so the same diamond can become the clip, which the restore at the
    // end lifts.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    grains(cr, base, 10, 100 + variant, 0.07);
    switch (g) {
    case Ground::Speckles:
        grains(cr, base, 26, 7, 0.16);
        break;
    case Ground::Dust:
        for (int i = 0; i < 3; ++i) {
            radialGlow(cr, 18 + i * 14, 12 + (i % 2) * 8, 9, lighter(base, 0.25), 0.5);
        }
        break;
    case Ground::Cracks:
        crack(cr, s.groundMark, 3);
        crack(cr, s.groundMark, 9);
        break;
    case Ground::Ripples:
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            const double y = 9 + i * 6;
            cairo_move_to(cr, 10 + i * 4, y + 2);
            cairo_curve_to(cr, 22, y - 3, 40, y + 4, 54 - i * 4, y - 1);
            setColor(cr, i % 2 ? darker(base, 0.12) : lighter(base, 0.18), 0.9);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
        break;
    case Ground::SmallCrater:
        crater(cr, s, 30, 16, 9);
        break;
    case Ground::Crater:
        crater(cr, s, 32, 16, 15);
        break;
    case Ground::Pits:
        crater(cr, s, 20, 13, 4.5);
        crater(cr, s, 38, 19, 5.5);
        crater(cr, s, 44, 11, 3.5);
        break;
    case Ground::Streak:
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 13);
        cairo_curve_to(cr, 20, 9, 40, 19, 64, 14);
        cairo_line_to(cr, 64, 19);
        cairo_curve_to(cr, 40, 24, 20, 14, 0, 18);
        cairo_close_path(cr);
        setColor(cr, lighter(base, 0.16), 0.7);
        cairo_fill(cr);
        break;
    default:
        break;
    }
    cairo_restore(cr);
}

} // namespace assetgen::boards
