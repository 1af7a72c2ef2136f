/*
 * Draws the props with cairo by stacking simple shapes from back to front, so the order of the
 * calls inside a function decides what covers what. A shape is a small lambda that lays down a
 * path, handed to paint, fillFlat or strokeLine together with a colour. Sizes are mostly fractions
 * of the width or radius passed in, while many outline widths are fixed numbers. Turned props and
 * clipped details work between cairo_save and cairo_restore, so the caller's transform and clip
 * come back unchanged.
 */
#include "tools/assetgen/pictures/cast/Props.hpp"

#include <cmath>
#include <numbers>

namespace assetgen::cast {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kCardWhite = hex(0xFFFDF8);
constexpr Rgb kCardLilac = hex(0xE4DAFA);
constexpr Rgb kPurple = hex(0x6A3FC8);
constexpr Rgb kGold = hex(0xF4D35E);
constexpr Rgb kRock = hex(0x9C8AC8);
constexpr Rgb kWood = hex(0xD9A066);
constexpr Rgb kRimOrange = hex(0xF07A1F);

// Sets the three values the props vary; the other fields of Ink, if it has any, keep their
// defaults.
Ink inkOf(double outline, double shadow = 0.16, double highlight = 0.08) {
    Ink i;
    i.outline = outline;
    i.shadow = shadow;
    i.highlight = highlight;
    return i;
}

// Two mirrored curves run from the bottom tip up to the notch and back down. The control points at
// 1.3 r only pull the sides out: the heart itself reaches about 0.83 r to each side.
void heartPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + r * 0.9);
    cairo_curve_to(cr, cx - r * 1.3, cy, cx - r * 0.9, cy - r * 1.05, cx, cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 0.9, cy - r * 1.05, cx + r * 1.3, cy, cx, cy + r * 0.9);
    cairo_close_path(cr);
}

void pips(cairo_t* cr, double w, double h, int n, Rgb colour) {
    // Dice layouts on a 3 × 3 grid.
    static const int layouts[6][6][2] = {
        {{1, 1}},
        {{0, 0}, {2, 2}},
        {{0, 0}, {1, 1}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
    };
    // Clamped because k picks the row of the table: 0, the default of drawCard, draws one dot and
    // 9 draws six. Each row is filled for exactly k dots, so the loop stops before the zero
    // padding.
    const int k = n < 1 ? 1 : (n > 6 ? 6 : n);
    const double step = std::min(w, h) * 0.26;
    for (int i = 0; i < k; ++i) {
        // Grid cells 0, 1, 2 become -1, 0, 1 steps around the centre. For a 40 × 54 card the area
        // is 32 × 43.2, so a step is 8.32 and a dot has a radius of about 3.2.
        const double x = (layouts[k - 1][i][0] - 1) * step;
        const double y = (layouts[k - 1][i][1] - 1) * step;
        fillFlat(
            cr, [&](cairo_t* c) { ellipsePath(c, x, y, step * 0.38, step * 0.38); }, colour);
    }
}

} // namespace

// The back ignores colour, and pipCount matters only for the pips face. The last branch takes
// whatever is not Back, Star or Heart, so a new CardFace would show up as pips until it gets a
// branch.
void drawCard(cairo_t* cr, double cx, double cy, double w, double h, double angle, CardFace face, Rgb colour,
              int pipCount, double outline) {
    cairo_save(cr);
    // Moving the origin to the card's centre before rotating makes the card turn about its middle;
    // all later coordinates are relative to that centre.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double r = std::min(w, h) * 0.14;
    auto shape = [&](cairo_t* c) { roundedRectPath(c, -w / 2, -h / 2, w, h, r); };
    if (face == CardFace::Back) {
        paint(cr, shape, kPurple, inkOf(outline, 0.1, 0.06));
        strokeLine(
            cr,
            [&](cairo_t* c) {
                // The inset is a share of the width on both axes, which keeps the border equally
                // wide all round: a 48 × 66 card gets 5.76 on each side.
                roundedRectPath(c, -w / 2 + w * 0.12, -h / 2 + w * 0.12, w * 0.76, h - w * 0.24, r * 0.6);
            },
            kGold, outline * 0.9);
        paint(
            cr, [&](cairo_t* c) { starPath(c, 0, 0, w * 0.24); }, kGold, inkOf(outline * 0.7, 0.15, 0.15));
    } else {
        paint(cr, shape, kCardWhite, inkOf(outline, 0.08, 0.0));
        fillFlat(
            cr,
            [&](cairo_t* c) {
                roundedRectPath(c, -w / 2 + w * 0.1, -h / 2 + w * 0.1, w * 0.8, h - w * 0.2, r * 0.5);
            },
            kCardLilac);
        if (face == CardFace::Star) {
            paint(
                cr, [&](cairo_t* c) { starPath(c, 0, 0, w * 0.3); }, colour,
                inkOf(outline * 0.7, 0.15, 0.15));
        } else if (face == CardFace::Heart) {
            paint(
                cr, [&](cairo_t* c) { heartPath(c, 0, w * 0.02, w * 0.26); }, colour,
                inkOf(outline * 0.7, 0.15, 0.15));
        } else {
            pips(cr, w * 0.8, h * 0.8, pipCount, colour);
        }
    }
    cairo_restore(cr);
}

void drawBall(cairo_t* cr, double x, double y, double r, Rgb colour, double outline) {
    paint(
        cr, [&](cairo_t* c) { ellipsePath(c, x, y, r, r); }, colour, inkOf(outline, 0.22, 0.12));
    cairo_save(cr);
    // A path left over in the context would otherwise become part of the clip region.
    cairo_new_path(cr);
    ellipsePath(cr, x, y, r, r);
    cairo_clip(cr);
    // The side seams are arcs centred just outside the ball, at 1.05 r, and bulge inwards to 0.3 r
    // from its centre. Their ends and the stroke width overshoot the ball, so the clip trims them
    // at its edge.
    strokeLine(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, x - r, y);
            cairo_line_to(c, x + r, y);
            cairo_move_to(c, x, y - r);
            cairo_line_to(c, x, y + r);
            cairo_new_sub_path(c);
            cairo_arc(c, x - r * 1.05, y, r * 0.75, -kPi / 2, kPi / 2);
            cairo_new_sub_path(c);
            cairo_arc_negative(c, x + r * 1.05, y, r * 0.75, -kPi / 2, kPi / 2);
        },
        kOutline, outline * 0.9);
    cairo_restore(cr);
}

void drawHoleBack(cairo_t* cr, double cx, double cy, double rx, double ry) {
    paint(
        cr, [&](cairo_t* c) { ellipsePath(c, cx, cy, rx * 1.16, ry * 1.3); }, kRock, inkOf(3.0, 0.2, 0.1));
    // The gradient runs in the same coordinates as the opening, from its top edge to its bottom
    // edge, and gets darker downwards. Cairo keeps its own reference once the pattern is the
    // source, so ours is released at the end.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.11, 0.26);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.03, 0.10);
    cairo_save(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
}

void drawHoleFront(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A crescent: the outer arc goes from right to left through the bottom, and the inner arc
    // returns along the lower edge of the opening. Each is a unit circle under a scale; points
    // already in the path stay put when the scale is restored. With rx 48 and ry 12 the rim is 6.6
    // thick at its lowest point.
    auto nearRim = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_save(c);
        cairo_translate(c, cx, cy);
        cairo_scale(c, rx * 1.16, ry * 1.55);
        cairo_arc(c, 0, 0, 1, 0, kPi);
        cairo_restore(c);
        cairo_save(c);
        cairo_translate(c, cx, cy);
        cairo_scale(c, rx, ry);
        cairo_arc_negative(c, 0, 0, 1, kPi, 0);
        cairo_restore(c);
        cairo_close_path(c);
    };
    paint(cr, nearRim, kRock, inkOf(3.0, 0.25, 0.1));
    // Three stones sit on the rim. The outer two are placed higher, at 0.95 ry against 1.15 ry for
    // the middle one, to follow the curve.
    for (int i = -1; i <= 1; ++i) {
        const double px = cx + i * rx * 0.62;
        const double py = cy + ry * (1.15 - 0.2 * std::abs(i));
        paint(
            cr, [&](cairo_t* c) { ellipsePath(c, px, py, rx * 0.1, ry * 0.22); }, darker(kRock, 0.12),
            inkOf(2.0, 0.2, 0.1));
    }
}

void drawMallet(cairo_t* cr, double x, double y, double size, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // The handle starts at the origin, inside the head, and is painted first so that the head
    // hides its top end.
    paint(
        cr, [&](cairo_t* c) { roundedRectPath(c, -size * 0.08, 0, size * 0.16, size * 1.1, size * 0.08); },
        kWood, inkOf(3.0));
    paint(
        cr,
        [&](cairo_t* c) {
            roundedRectPath(c, -size * 0.55, -size * 0.3, size * 1.1, size * 0.56, size * 0.22);
        },
        hex(0xF05D5E), inkOf(3.0, 0.18, 0.1));
    // The two bands span the full height of the head and so run over its outline; that is why the
    // same shape is stroked again after them.
    for (int s = -1; s <= 1; s += 2) {
        fillFlat(
            cr,
            [&](cairo_t* c) {
                cairo_rectangle(c, s * size * 0.36 - size * 0.06, -size * 0.3, size * 0.12, size * 0.56);
            },
            hex(0xFFD84D));
    }
    strokeLine(
        cr,
        [&](cairo_t* c) {
            roundedRectPath(c, -size * 0.55, -size * 0.3, size * 1.1, size * 0.56, size * 0.22);
        },
        kOutline, 2.0);
    cairo_restore(cr);
}

// The handle is placed with the angle directly instead of a rotation, so the glint stays at the
// upper left whichever way the handle points. For r = 30 it runs from 31.5 to 63 from the lens
// centre, and the ring painted later covers the join.
void drawMagnifier(cairo_t* cr, double x, double y, double r, double angle) {
    const double hx = x + std::cos(angle) * r * 1.05;
    const double hy = y + std::sin(angle) * r * 1.05;
    const double ex = x + std::cos(angle) * r * 2.1;
    const double ey = y + std::sin(angle) * r * 2.1;
    paint(
        cr, [&](cairo_t* c) { capsulePath(c, hx, hy, ex, ey, r * 0.18); }, hex(0x7A4A2A), inkOf(3.0));
    fillFlat(
        cr, [&](cairo_t* c) { ellipsePath(c, x, y, r, r); }, hex(0xCFEFFF), 0.55);
    paint(
        cr, [&](cairo_t* c) { ringPath(c, x, y, r, r, 0.22); }, hex(0xF4C542), inkOf(3.0, 0.2, 0.15));
    strokeLine(
        cr, [&](cairo_t* c) { cairo_arc(c, x, y, r * 0.68, kPi * 1.05, kPi * 1.45); }, kWhite, r * 0.14);
}

void drawSparkle(cairo_t* cr, double x, double y, double r, Rgb colour) {
    fillFlat(
        cr, [&](cairo_t* c) { starPath(c, x, y, r, 0.28, 4); }, colour);
}

void drawCurtain(cairo_t* cr, double x, double y, double w, double h, int gatherSide) {
    const Rgb velvet = hex(0xD1495B);
    // The outer edge is straight and the inner edge swings towards it. With gatherSide 1, x = 0
    // and w = 100, the free edge starts at 100 on top and ends at 75 at the hem. Use 1 or -1,
    // since the value also scales the curve's offsets.
    auto panel = [&](cairo_t* c) {
        const double inner = gatherSide > 0 ? x + w : x;
        const double outer = gatherSide > 0 ? x : x + w;
        cairo_new_sub_path(c);
        cairo_move_to(c, outer, y);
        cairo_line_to(c, inner, y);
        cairo_curve_to(c, inner - gatherSide * w * 0.1, y + h * 0.45, inner - gatherSide * w * 0.6,
                       y + h * 0.55, inner - gatherSide * w * 0.25, y + h);
        cairo_line_to(c, outer, y + h);
        cairo_close_path(c);
    };
    paint(cr, panel, velvet, inkOf(3.0, 0.12, 0.05));
    // The folds are straight down from the top at a quarter, half and three quarters of the width,
    // so the clip has to cut them off where the free edge curves in.
    cairo_save(cr);
    cairo_new_path(cr);
    panel(cr);
    cairo_clip(cr);
    for (int i = 1; i <= 3; ++i) {
        const double fx = x + w * i / 4.0;
        strokeLine(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, fx, y);
                cairo_curve_to(c, fx + 4, y + h * 0.4, fx - 4, y + h * 0.7, fx + 2, y + h);
            },
            darker(velvet, 0.25), 3.0);
    }
    cairo_restore(cr);
    // The rail comes after the restore because it sticks out 2 at each side and 6 above the panel,
    // where the clip would cut it.
    paint(
        cr, [&](cairo_t* c) { roundedRectPath(c, x - 2, y - 6, w + 4, 12, 5); }, kGold,
        inkOf(3.0, 0.2, 0.15));
}

void drawPoof(cairo_t* cr, double x, double y, double r) {
    paint(
        cr,
        [&](cairo_t* c) {
            // Each row is x offset, y offset and radius in units of r: with r = 40 the first puff
            // sits 22 left and 4 down, with a radius of 18. All six share one path and one paint
            // call.
            const double puffs[6][3] = {{-0.55, 0.1, 0.45}, {0.0, -0.3, 0.55}, {0.55, 0.05, 0.48},
                                        {-0.2, 0.35, 0.42}, {0.3, 0.38, 0.4},  {-0.75, -0.25, 0.3}};
            for (const auto& p : puffs) {
                ellipsePath(c, x + p[0] * r, y + p[1] * r, p[2] * r, p[2] * r);
            }
        },
        hex(0xF1ECFF), inkOf(3.0, 0.14, 0.0));
}

void drawHoop(cairo_t* cr, double x, double y, double r) {
    paint(
        cr, [&](cairo_t* c) { roundedRectPath(c, x - r * 1.25, y - r * 1.6, r * 2.5, r * 1.55, r * 0.2); },
        hex(0xF4F6FF), inkOf(3.0, 0.1, 0.0));
    strokeLine(
        cr, [&](cairo_t* c) { cairo_rectangle(c, x - r * 0.55, y - r * 0.95, r * 1.1, r * 0.8); }, kRimOrange,
        3.0);
    // Net: criss-cross strings under the rim.
    cairo_save(cr);
    // Five points across the rim each send out two strings. The net narrows from 2 r at the rim to
    // 1.7 r at the bottom, and the rim is painted last so that it covers the string tops.
    for (int i = 0; i <= 4; ++i) {
        const double t = i / 4.0;
        strokeLine(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, x - r + 2 * r * t, y);
                cairo_line_to(c, x - r * 0.65 + 1.3 * r * t + r * 0.2, y + r * 1.1);
                cairo_move_to(c, x - r + 2 * r * t, y);
                cairo_line_to(c, x - r * 0.65 + 1.3 * r * t - r * 0.2, y + r * 1.1);
            },
            kWhite, 2.2);
    }
    cairo_restore(cr);
    paint(
        cr, [&](cairo_t* c) { ringPath(c, x, y, r, r * 0.22, 0.28); }, kRimOrange, inkOf(3.0, 0.2, 0.1));
}

} // namespace assetgen::cast
