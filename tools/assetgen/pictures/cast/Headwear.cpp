// Signature pieces worn on or grown from the head: hats, glasses, antennae, helmets, steam. Drawn
// in the head frame; the back pieces go behind the head, the front ones over the hair.
#include "tools/assetgen/pictures/cast/BodyParts.hpp"
#include "tools/assetgen/pictures/cast/HeadParts.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen::cast {

namespace {

// Paints headwear in two passes, one before the head and one after the hair, each testing a run of
// independent feature flags. Several flags may be set at once, and the order of the tests then
// decides which piece covers which. Some features draw in both passes: the helmet, the backwards
// cap, the kettle pieces under Steam, and the ring, so their two halves have to stay aligned. The
// painters take colours from the figure's look and draw in head units, with negative y above the
// centre. Those that move, tilt or clip the cairo context save and restore it, because the pieces
// after them share it.
constexpr double kPi = std::numbers::pi;
constexpr Rgb kGold = hex(0xF4C542);

// Builds a wavy circle from 2 * bumps points that alternate between the full radius and 0.86 of
// it. With 9 bumps and r = 0.42 there are 18 points, 20 degrees apart, at radii 0.42 and about
// 0.36. The doubled count is even, so the alternation also holds where the last point meets the
// first. Both callers pass a positive count.
void scallopCircle(cairo_t* cr, double cx, double cy, double r, int bumps) {
    std::vector<double> p;
    for (int i = 0; i < bumps * 2; ++i) {
        const double a = i * kPi / bumps;
        const double rr = r * ((i % 2 == 0) ? 1.0 : 0.86);
        p.push_back(cx + rr * std::cos(a));
        p.push_back(cy + rr * std::sin(a));
    }
    blobPath(cr, p.data(), bumps * 2);
}

// The stems start at y = -0.7, within the head, so the head painted later hides their roots. At
// each tip a plain disc of radius 0.34 goes down first and shows as a halo around the star of
// 0.27.
void antennae(const Figure& f) {
    const Look& l = f.look;
    for (int s = -1; s <= 1; s += 2) {
        f.part(
            [&](cairo_t* cr) {
                tubePath(cr, s * 0.3, -0.7, s * 0.35, -1.2, s * 0.62, -1.3, s * 0.66, -1.72, 0.085, 0.07);
            },
            l.skin, 0.2, 0.0);
        fillFlat(
            f.cr, [&](cairo_t* cr) { ellipsePath(cr, s * 0.66, -1.86, 0.34, 0.34); }, l.accent, 0.3);
        f.part([&](cairo_t* cr) { starPath(cr, s * 0.66, -1.86, 0.27, 0.5); }, l.accent, 0.15, 0.2);
    }
}

void tvAntennae(const Figure& f) {
    const Look& l = f.look;
    for (int s = -1; s <= 1; s += 2) {
        f.part([&](cairo_t* cr) { capsulePath(cr, s * 0.15, -0.8, s * 0.85, -1.95, 0.055); }, hex(0x8A8FA8),
               0.2, 0.0);
        f.part([&](cairo_t* cr) { ellipsePath(cr, s * 0.88, -2.0, 0.16, 0.16); }, l.accent2, 0.2, 0.2);
    }
    // Comes after the rods to cover where they start. Its centre at y = -0.86 is the top edge of
    // the Tv head, which later hides the lower half and leaves a dome.
    f.part([&](cairo_t* cr) { ellipsePath(cr, 0, -0.86, 0.26, 0.14); }, darker(l.skin, 0.2), 0.2, 0.1);
}

void frills(const Figure& f) {
    const Look& l = f.look;
    for (int s = -1; s <= 1; s += 2) {
        for (int i = 0; i < 3; ++i) {
            // Fans the three fronds at -35, -3 and 29 degrees, converted to radians for cairo.
            const double a = (-35.0 + i * 32.0) * kPi / 180.0;
            cairo_save(f.cr);
            cairo_translate(f.cr, s * 0.82, -0.05);
            // Mirrors the left side, so one angle and one outline serve both. The flip must follow
            // the translate, whose offset already carries the sign: flipping first would negate it
            // twice and put both sets on the right.
            cairo_scale(f.cr, s, 1);
            cairo_rotate(f.cr, a);
            f.part(
                [&](cairo_t* cr) {
                    cairo_move_to(cr, 0, -0.12);
                    cairo_curve_to(cr, 0.4, -0.3, 0.8, -0.22, 0.98, 0.0);
                    cairo_curve_to(cr, 0.8, 0.22, 0.4, 0.3, 0, 0.12);
                    cairo_close_path(cr);
                },
                l.accent2, 0.22, 0.1);
            cairo_restore(f.cr);
        }
    }
}

void crystals(const Figure& f) {
    const Look& l = f.look;
    // x and y place the foot of the gem, angle is its tilt in radians, w is half its width and h
    // its height above the foot.
    struct Gem {
        double x, y, angle, w, h;
        Rgb c;
    };
    const Gem gems[] = {{-0.48, -0.72, -0.42, 0.24, 0.72, l.accent2},
                        {0.08, -0.78, 0.05, 0.3, 1.0, l.accent},
                        {0.58, -0.68, 0.45, 0.22, 0.62, l.accent2}};
    for (const Gem& g : gems) {
        cairo_save(f.cr);
        cairo_translate(f.cr, g.x, g.y);
        cairo_rotate(f.cr, g.angle);
        f.part(
            [&](cairo_t* cr) {
                // The base reaches 0.1 below the foot so that it is sunk in the head: the middle
                // gem's bottom is at about -0.68, while a round head's top is at -0.97. The sides
                // rise to three quarters of the height, then slope to the tip.
                cairo_move_to(cr, -g.w, 0.1);
                cairo_line_to(cr, -g.w, -g.h * 0.75);
                cairo_line_to(cr, 0, -g.h);
                cairo_line_to(cr, g.w, -g.h * 0.75);
                cairo_line_to(cr, g.w, 0.1);
                cairo_close_path(cr);
            },
            g.c, 0.3, 0.15);
        strokeLine(
            f.cr,
            [&](cairo_t* cr) {
                // The facet line begins 0.06 below the tip, so for h = 1 it starts at -0.94 and
                // stays within the gem's point.
                cairo_move_to(cr, 0, -g.h + 0.06);
                cairo_line_to(cr, 0, 0.0);
            },
            lighter(g.c, 0.5), f.outline * 0.6);
        cairo_restore(f.cr);
    }
}

// The spout starts inside the kettle's belly, and the head hides that end later. The handle's ends
// meet the Kettle outline's shoulders at y = -0.62, and its arch peaks near -1.45, clear of the
// lid's knob, which tops out at -1.14.
void kettleBack(const Figure& f) {
    const Rgb metal = darker(f.look.skin, 0.08);
    // Spout out of the right side, handle arching over the lid.
    f.part([&](cairo_t* cr) { tubePath(cr, 0.85, 0.35, 1.3, 0.3, 1.5, 0.0, 1.66, -0.42, 0.22, 0.12); }, metal,
           0.2, 0.08);
    f.part(
        [&](cairo_t* cr) { tubePath(cr, -0.56, -0.62, -0.7, -1.72, 0.7, -1.72, 0.56, -0.62, 0.075, 0.075); },
        hex(0x4A3F5E), 0.2, 0.1);
}

void kettleLid(const Figure& f) {
    const Rgb metal = lighter(f.look.skin, 0.08);
    f.part(
        [&](cairo_t* cr) {
            cairo_move_to(cr, -0.66, -0.58);
            cairo_curve_to(cr, -0.6, -1.08, 0.6, -1.08, 0.66, -0.58);
            cairo_close_path(cr);
        },
        metal, 0.18, 0.12);
    // The rim spans y from -0.68 to -0.5, covering the seam between the dome's foot at -0.58 and
    // the kettle's flat top at -0.62.
    f.part([&](cairo_t* cr) { roundedRectPath(cr, -0.74, -0.68, 1.48, 0.18, 0.08); },
           darker(f.look.skin, 0.15), 0.15, 0.1);
    f.part([&](cairo_t* cr) { ellipsePath(cr, 0, -1.02, 0.17, 0.12); }, hex(0x4A3F5E), 0.1, 0.2);
}

void steam(const Figure& f) {
    // Each row is x, y and radius. The puffs climb from just above the spout's tip at (1.66,
    // -0.42) and grow from 0.2 to 0.32 as they rise, so moving the spout means moving these too.
    const double puffs[3][3] = {{1.74, -0.78, 0.2}, {1.92, -1.12, 0.26}, {1.74, -1.52, 0.32}};
    for (const auto& p : puffs) {
        f.part([&](cairo_t* cr) { ellipsePath(cr, p[0], p[1], p[2], p[2]); }, hex(0xF4F6FF), 0.12, 0.0);
    }
}

// The rear half of the backwards cap, whose crown is painted by backCap in the front pass. Turning
// by -0.5 radians, about 29 degrees anticlockwise, lowers the left end so the brim follows the
// slope of the head.
void backCapBrim(const Figure& f) {
    cairo_save(f.cr);
    cairo_translate(f.cr, -0.62, -0.98);
    cairo_rotate(f.cr, -0.5);
    f.part([&](cairo_t* cr) { ellipsePath(cr, 0, 0, 0.66, 0.2); }, f.look.accent2, 0.2, 0.1);
    cairo_restore(f.cr);
}

// The tinted disc goes behind the head and shares its centre and radii with the rim in
// helmetFront. If one changes alone, the rim no longer fits the glass.
void helmetBack(const Figure& f) {
    fillFlat(
        f.cr, [&](cairo_t* cr) { ellipsePath(cr, 0, 0.1, 1.46, 1.42); }, hex(0xBFE6FF), 0.45);
}

void helmetFront(const Figure& f) {
    cairo_t* cr = f.cr;
    f.part([&](cairo_t* c) { ringPath(c, 0, 0.1, 1.46, 1.42, 0.1); }, hex(0xDCE8F5), 0.0, 0.0);
    // With y pointing down, 3.55 to 4.3 radians is about 203 to 246 degrees, which is the upper
    // left. The radius of 1.24 keeps this gleam inside the rim.
    strokeLine(
        cr, [&](cairo_t* c) { cairo_arc(c, 0, 0.1, 1.24, 3.55, 4.3); }, kWhite, f.outline * 2.2);
    fillFlat(
        cr, [&](cairo_t* c) { ellipsePath(c, 0.72, -0.78, 0.14, 0.14); }, kWhite, 0.9);
    // The collar comes last so that it covers the bottom of the rim: at the centre it spans y from
    // about 1.23 to 1.57, and the rim's lowest point is 1.52.
    f.part(
        [&](cairo_t* c) {
            cairo_move_to(c, -1.08, 1.02);
            cairo_curve_to(c, -0.6, 1.3, 0.6, 1.3, 1.08, 1.02);
            cairo_line_to(c, 1.0, 1.42);
            cairo_curve_to(c, 0.55, 1.62, -0.55, 1.62, -1.0, 1.42);
            cairo_close_path(c);
        },
        f.look.accent, 0.2, 0.12);
}

void glasses(const Figure& f) {
    // The lenses slide with the gaze, by 0.2 for a look of 1, while the far ends of the side arms
    // stay at x = -0.94 and 0.94.
    const double dx = f.bones.look * 0.2;
    const Rgb frame = f.look.accent2;
    cairo_t* cr = f.cr;
    for (int s = -1; s <= 1; s += 2) {
        fillFlat(
            cr, [&](cairo_t* c) { ellipsePath(c, s * 0.37 + dx, 0.1, 0.27, 0.26); }, kWhite, 0.22);
    }
    f.part(
        [&](cairo_t* c) {
            ringPath(c, -0.37 + dx, 0.1, 0.27, 0.26, 0.24);
            ringPath(c, 0.37 + dx, 0.1, 0.27, 0.26, 0.24);
        },
        frame, 0.0, 0.0);
    strokeLine(
        cr,
        [&](cairo_t* c) {
            // The bridge joins the lenses' inner edges, 0.37 - 0.27 = 0.1 either side of the
            // shifted centre. The arms stretch or shrink with the shift: at a look of 1 the left
            // one runs from -0.46 to -0.94, but the right one just from 0.86 to 0.94, which
            // suggests a turned head.
            cairo_move_to(c, -0.1 + dx, 0.04);
            cairo_curve_to(c, -0.04 + dx, -0.02, 0.04 + dx, -0.02, 0.1 + dx, 0.04);
            cairo_move_to(c, -0.66 + dx, 0.04);
            cairo_line_to(c, -0.94, 0.0);
            cairo_move_to(c, 0.66 + dx, 0.04);
            cairo_line_to(c, 0.94, 0.0);
        },
        frame, f.outline * 1.1);
    for (int s = -1; s <= 1; s += 2) {
        strokeLine(
            cr,
            [&](cairo_t* c) {
                // The glint offsets are not multiplied by s, so both lenses catch the light on
                // their upper left instead of mirroring each other.
                cairo_move_to(c, s * 0.37 + dx - 0.14, 0.0);
                cairo_line_to(c, s * 0.37 + dx - 0.05, -0.09);
            },
            kWhite, f.outline * 0.8);
    }
}

// The three puffs and a filler block share one path, so they are painted as a single cloud. The
// band follows and covers the block's lower edge.
void chefHat(const Figure& f) {
    f.part(
        [&](cairo_t* cr) {
            ellipsePath(cr, -0.58, -1.45, 0.58, 0.55);
            ellipsePath(cr, 0.58, -1.45, 0.58, 0.55);
            ellipsePath(cr, 0.0, -1.8, 0.66, 0.6);
            roundedRectPath(cr, -0.86, -1.4, 1.72, 0.6, 0.1);
        },
        f.look.trim, 0.12, 0.05);
    f.part(
        [&](cairo_t* cr) {
            cairo_move_to(cr, -0.95, -0.52);
            cairo_curve_to(cr, -0.5, -0.62, 0.5, -0.62, 0.95, -0.52);
            cairo_line_to(cr, 0.92, -0.98);
            cairo_curve_to(cr, 0.5, -1.06, -0.5, -1.06, -0.92, -0.98);
            cairo_close_path(cr);
        },
        f.look.trim, 0.2, 0.1);
    for (int i = -2; i <= 2; ++i) {
        strokeLine(
            f.cr,
            [&](cairo_t* cr) {
                // The pleats stand at x = -0.6 to 0.6 in steps of 0.3 and stop short of the band's
                // top and bottom edges.
                cairo_move_to(cr, i * 0.3, -0.64);
                cairo_line_to(cr, i * 0.3, -0.92);
            },
            darker(f.look.trim, 0.15), f.outline * 0.6);
    }
}

// The signs put each needle's top on the opposite side from its point, so the two cross above the
// head near y = -1.18. One needle is finished before the next starts, so the second lies cleanly
// over the first at the crossing.
void needles(const Figure& f) {
    for (int s = -1; s <= 1; s += 2) {
        strokeLine(
            f.cr,
            [&](cairo_t* cr) {
                cairo_move_to(cr, s * -0.62, -1.62);
                cairo_line_to(cr, s * 0.5, -0.82);
            },
            kOutline, f.outline * 2.6);
        // Retraces the dark line with a narrower one. Widths of 2.6 and 1.2 leave 0.7 of an
        // outline width showing as an edge on either side, so the two paths must stay identical.
        strokeLine(
            f.cr,
            [&](cairo_t* cr) {
                cairo_move_to(cr, s * -0.62, -1.62);
                cairo_line_to(cr, s * 0.5, -0.82);
            },
            s < 0 ? f.look.accent : hex(0x8EC9F0), f.outline * 1.2);
        f.part([&](cairo_t* cr) { ellipsePath(cr, s * -0.66, -1.65, 0.12, 0.12); },
               s < 0 ? f.look.accent2 : hex(0xF4D35E), 0.2, 0.2);
    }
}

void backCap(const Figure& f) {
    const Look& l = f.look;
    f.part(
        [&](cairo_t* cr) {
            cairo_move_to(cr, -1.08, -0.32);
            cairo_curve_to(cr, -1.12, -1.2, 1.12, -1.2, 1.08, -0.32);
            cairo_curve_to(cr, 0.6, -0.44, -0.6, -0.44, -1.08, -0.32);
            cairo_close_path(cr);
        },
        l.accent, 0.16, 0.08);
    // The adjuster gap at the front shows a tuft of hair.
    f.part(
        [&](cairo_t* cr) {
            cairo_move_to(cr, -0.26, -0.4);
            cairo_curve_to(cr, -0.22, -0.7, 0.22, -0.7, 0.26, -0.4);
            cairo_close_path(cr);
        },
        l.hairColour, 0.1, 0.0);
    // The strap is wider than the gap, 0.3 against 0.26 each way, and is drawn over the tuft so
    // the hair appears to poke out from behind it.
    strokeLine(
        f.cr,
        [&](cairo_t* cr) {
            cairo_move_to(cr, -0.3, -0.46);
            cairo_line_to(cr, 0.3, -0.46);
        },
        l.accent2, f.outline * 1.1);
    f.part([&](cairo_t* cr) { ellipsePath(cr, 0, -1.06, 0.1, 0.08); }, l.accent2, 0.0, 0.2);
}

void earmuffs(const Figure& f) {
    const Look& l = f.look;
    f.part([&](cairo_t* cr) { tubePath(cr, -1.02, -0.1, -1.15, -1.5, 1.15, -1.5, 1.02, -0.1, 0.09, 0.09); },
           l.accent2, 0.2, 0.1);
    // The cushions follow the band because they hide its ends: each reaches up to about y = -0.3,
    // and the band stops at -0.1.
    for (int s = -1; s <= 1; s += 2) {
        f.part([&](cairo_t* cr) { scallopCircle(cr, s * 1.08, 0.12, 0.42, 9); }, l.accent, 0.15, 0.06);
    }
}

void goggles(const Figure& f) {
    const Look& l = f.look;
    f.part(
        [&](cairo_t* cr) {
            cairo_move_to(cr, -1.09, -0.4);
            cairo_curve_to(cr, -0.6, -0.72, 0.6, -0.72, 1.09, -0.4);
            cairo_line_to(cr, 1.05, -0.2);
            cairo_curve_to(cr, 0.6, -0.5, -0.6, -0.5, -1.05, -0.2);
            cairo_close_path(cr);
        },
        hex(0x7A4A2A), 0.2, 0.1);
    // The strap is already down, so the lenses sit on it. Each is built outwards towards the
    // viewer: coloured rim, smaller glass, then a highlight shifted left on both sides.
    for (int s = -1; s <= 1; s += 2) {
        f.part([&](cairo_t* cr) { ellipsePath(cr, s * 0.34, -0.6, 0.3, 0.26); }, l.accent, 0.2, 0.12);
        f.part([&](cairo_t* cr) { ellipsePath(cr, s * 0.34, -0.6, 0.2, 0.17); }, l.accent2, 0.0, 0.0);
        fillFlat(
            f.cr, [&](cairo_t* cr) { ellipsePath(cr, s * 0.34 - 0.07, -0.66, 0.06, 0.05); }, kWhite, 0.9);
    }
}

void headWrap(const Figure& f) {
    const Look& l = f.look;
    const std::vector<double> p = {-1.1,  -0.2, -1.18, -0.92, -0.92, -1.55, -0.35, -1.95, 0.45,  -2.0, 1.1,
                                   -1.65, 1.22, -0.92, 1.1,   -0.2,  0.6,   -0.46, 0.0,   -0.55, -0.6, -0.46};
    // The shape is kept as a callable because it serves twice, first as the fill and then as the
    // clip for the stripes. Halving the vector's size gives the point count, 22 values making 11
    // points, so points can be added without touching this line.
    auto shape = [&](cairo_t* cr) { blobPath(cr, p.data(), static_cast<int>(p.size() / 2)); };
    f.part(shape, l.accent, 0.16, 0.06);
    cairo_save(f.cr);
    // cairo_clip uses whatever path is current, so leftovers are cleared before the wrap's outline
    // is added. The stripes can then run out to x = -1.3 and 1.3, past the cloth, and still end at
    // its edge.
    cairo_new_path(f.cr);
    shape(f.cr);
    cairo_clip(f.cr);
    for (int i = 0; i < 4; ++i) {
        // Four stripes at y = -0.62, -1.0, -1.38 and -1.76. They finish 0.25 below that height on
        // the left and 0.15 on the right, which gives the cloth a slight slant.
        const double y = -0.62 - i * 0.38;
        strokeLine(
            f.cr,
            [&](cairo_t* cr) {
                cairo_move_to(cr, -1.3, y + 0.25);
                cairo_curve_to(cr, -0.4, y - 0.15, 0.4, y - 0.15, 1.3, y + 0.15);
            },
            l.accent2, f.outline * 1.6);
    }
    // Lifts the clip before the bow is drawn, since its loops rise beyond the wrap's outline and
    // would be cut off.
    cairo_restore(f.cr);
    for (int s = -1; s <= 1; s += 2) {
        f.part(
            [&](cairo_t* cr) {
                // Both loops leave the knot at (0.62, -1.62), and s sends one left to x = 0.07 and
                // the other right to 1.17. The knot is painted last to hide where they meet.
                cairo_move_to(cr, 0.62, -1.62);
                cairo_curve_to(cr, 0.62 + s * 0.2, -2.25, 0.62 + s * 0.75, -2.1, 0.62 + s * 0.55, -1.62);
                cairo_close_path(cr);
            },
            l.accent2, 0.2, 0.1);
    }
    f.part([&](cairo_t* cr) { ellipsePath(cr, 0.62, -1.62, 0.16, 0.14); }, darker(l.accent2, 0.1), 0.1, 0.2);
}

void headband(const Figure& f) {
    const Look& l = f.look;
    f.part(
        [&](cairo_t* cr) {
            cairo_move_to(cr, -1.06, -0.38);
            cairo_curve_to(cr, -0.6, -0.74, 0.6, -0.74, 1.06, -0.38);
            cairo_line_to(cr, 1.03, -0.12);
            cairo_curve_to(cr, 0.6, -0.48, -0.6, -0.48, -1.03, -0.12);
            cairo_close_path(cr);
        },
        l.accent, 0.2, 0.1);
    strokeLine(
        f.cr,
        [&](cairo_t* cr) {
            // The trim line runs midway between the band's edges: at the centre they lie near y =
            // -0.65 and -0.39, and the line near -0.52.
            cairo_move_to(cr, -1.0, -0.26);
            cairo_curve_to(cr, -0.6, -0.6, 0.6, -0.6, 1.0, -0.26);
        },
        l.trim, f.outline * 0.8);
}

void headset(const Figure& f) {
    const Look& l = f.look;
    f.part([&](cairo_t* cr) { tubePath(cr, -1.05, -0.05, -1.2, -1.55, 1.2, -1.55, 1.05, -0.05, 0.08, 0.08); },
           hex(0x6E6A86), 0.2, 0.1);
    for (int s = -1; s <= 1; s += 2) {
        // The rectangle is placed by its left edge, so half the width is subtracted on both sides,
        // not mirrored. The cups end up centred on x = -1.06 and 1.06, over the ends of the band.
        f.part([&](cairo_t* cr) { roundedRectPath(cr, s * 1.06 - 0.2, -0.18, 0.4, 0.56, 0.18); }, l.accent,
               0.2, 0.12);
    }
    // The microphone arm exists on the right side alone. It starts at the cup and curves in
    // towards the mouth, and the tip drawn next covers its end.
    f.part([&](cairo_t* cr) { tubePath(cr, 1.0, 0.3, 0.95, 0.7, 0.7, 0.72, 0.42, 0.64, 0.045, 0.045); },
           hex(0x6E6A86), 0.0, 0.0);
    f.part([&](cairo_t* cr) { ellipsePath(cr, 0.38, 0.63, 0.1, 0.08); }, l.accent, 0.1, 0.2);
}

void flatCap(const Figure& f) {
    const Look& l = f.look;
    const std::vector<double> p = {-1.1, -0.3,  -1.08, -0.88, -0.5, -1.18, 0.45, -1.18,
                                   1.12, -0.82, 1.16,  -0.32, 0.6,  -0.44, -0.6, -0.44};
    // The 8 counts points and must match the 16 numbers in the list above.
    f.part([&](cairo_t* cr) { blobPath(cr, p.data(), 8); }, l.accent, 0.16, 0.08);
    for (int i = 0; i < 5; ++i) {
        strokeLine(
            f.cr,
            [&](cairo_t* cr) {
                const double x = -0.7 + i * 0.35;
                cairo_move_to(cr, x, -0.62);
                cairo_line_to(cr, x + 0.12, -0.98);
            },
            darker(l.accent, 0.18), f.outline * 0.5);
    }
    // The peak is painted after the crown and its weave lines so that it overlaps the crown's
    // front edge.
    f.part(
        [&](cairo_t* cr) {
            cairo_move_to(cr, -0.85, -0.42);
            cairo_curve_to(cr, -0.5, -0.62, 0.7, -0.62, 1.02, -0.42);
            cairo_curve_to(cr, 0.8, -0.2, -0.5, -0.18, -0.85, -0.42);
            cairo_close_path(cr);
        },
        darker(l.accent, 0.1), 0.2, 0.05);
}

void propeller(const Figure& f) {
    const Look& l = f.look;
    f.part([&](cairo_t* cr) { roundedRectPath(cr, -0.07, -1.38, 0.14, 0.55, 0.05); }, hex(0x8A8FA8), 0.2,
           0.0);
    // The blades stop at x = -0.04 and 0.04, leaving a gap of 0.08 that the hub, 0.26 wide, covers
    // when it is drawn last. The shaft's foot at -0.83 is below a round head's top, so the
    // propeller looks planted.
    f.part([&](cairo_t* cr) { ellipsePath(cr, -0.5, -1.42, 0.46, 0.13); }, l.accent, 0.2, 0.12);
    f.part([&](cairo_t* cr) { ellipsePath(cr, 0.5, -1.42, 0.46, 0.13); }, l.accent2, 0.2, 0.12);
    f.part([&](cairo_t* cr) { ellipsePath(cr, 0, -1.42, 0.13, 0.12); }, hex(0xF4D35E), 0.1, 0.2);
}

void pompomHat(const Figure& f) {
    const Look& l = f.look;
    // The pompom goes first so that the hat covers its underside: it reaches down to about y =
    // -0.88, while the hat's top is near -1.04.
    f.part([&](cairo_t* cr) { scallopCircle(cr, 0, -1.28, 0.4, 8); }, l.accent2, 0.16, 0.1);
    f.part(
        [&](cairo_t* cr) {
            cairo_move_to(cr, -1.04, -0.3);
            cairo_curve_to(cr, -1.1, -1.28, 1.1, -1.28, 1.04, -0.3);
            cairo_close_path(cr);
        },
        l.accent, 0.16, 0.08);
    f.part(
        [&](cairo_t* cr) {
            cairo_move_to(cr, -1.1, -0.1);
            cairo_curve_to(cr, -0.6, -0.34, 0.6, -0.34, 1.1, -0.1);
            cairo_line_to(cr, 1.06, -0.45);
            cairo_curve_to(cr, 0.6, -0.68, -0.6, -0.68, -1.06, -0.45);
            cairo_close_path(cr);
        },
        darker(l.accent, 0.1), 0.2, 0.06);
    for (int i = -4; i <= 4; ++i) {
        strokeLine(
            f.cr,
            [&](cairo_t* cr) {
                // The squared term bends the row of ribs to the cuff's curve. At i = 0 a rib
                // starts at y = -0.28, and at i = 4 it starts 0.192 lower, at about -0.09.
                cairo_move_to(cr, i * 0.22, -0.28 + 0.012 * i * i);
                cairo_line_to(cr, i * 0.22, -0.56 + 0.012 * i * i);
            },
            darker(l.accent, 0.25), f.outline * 0.5);
    }
}

void flower(const Figure& f) {
    const Look& l = f.look;
    const double cx = 0.32;
    const double cy = -1.12;
    f.part(
        [&](cairo_t* cr) {
            // Six petals 60 degrees apart, turned by 0.2 radians so that they are not level.
            // Neighbouring centres are 0.42 apart and the radii 0.3, so the petals overlap. They
            // stop 0.12 short of the middle, and the disc of radius 0.26 fills that hole.
            for (int i = 0; i < 6; ++i) {
                const double a = i * kPi / 3 + 0.2;
                ellipsePath(cr, cx + 0.42 * std::cos(a), cy + 0.42 * std::sin(a), 0.3, 0.3);
            }
        },
        l.accent2, 0.18, 0.1);
    f.part([&](cairo_t* cr) { ellipsePath(cr, cx, cy, 0.26, 0.26); }, l.accent, 0.2, 0.2);
}

// Both caps share the crown, band and peak, and the flag selects the band's pattern and the badge.
void peakedCap(const Figure& f, bool police) {
    const Look& l = f.look;
    const std::vector<double> crown = {-1.12, -0.58, -1.32, -1.08, -0.62, -1.42,
                                       0.62,  -1.42, 1.32,  -1.08, 1.12,  -0.58};
    f.part([&](cairo_t* cr) { roundedPolygonPath(cr, crown.data(), 6, 0.3); }, l.accent, 0.14, 0.08);
    // One definition of the band serves as fill, clip and outline for the police cap, which keeps
    // the three in register.
    auto band = [&](cairo_t* cr) { roundedRectPath(cr, -1.08, -0.8, 2.16, 0.3, 0.08); };
    if (police) {
        f.part(band, kWhite, 0.0, 0.0);
        cairo_save(f.cr);
        cairo_new_path(f.cr);
        band(f.cr);
        cairo_clip(f.cr);
        for (int i = 0; i < 14; ++i) {
            fillFlat(
                f.cr,
                [&](cairo_t* cr) {
                    // Odd columns drop by 0.15, half the band's height, so the squares alternate
                    // between two rows. Fourteen columns cover 2.1 of the band's 2.16 width, and
                    // the clip trims them at the rounded corners.
                    cairo_rectangle(cr, -1.08 + i * 0.15, -0.8 + (i % 2) * 0.15, 0.15, 0.15);
                },
                l.accent);
        }
        cairo_restore(f.cr);
        // Stroked after the squares, which would otherwise cover the edge, and after the restore,
        // because the clip would cut away the outer half of the line.
        strokeLine(f.cr, band, kOutline, f.outline * 0.8);
    } else {
        f.part(band, darker(l.accent, 0.3), 0.0, 0.1);
    }
    f.part(
        [&](cairo_t* cr) {
            cairo_move_to(cr, -0.98, -0.5);
            cairo_curve_to(cr, -0.6, -0.58, 0.6, -0.58, 0.98, -0.5);
            cairo_curve_to(cr, 0.7, -0.22, -0.7, -0.22, -0.98, -0.5);
            cairo_close_path(cr);
        },
        hex(0x2E2648), 0.0, 0.15);
    if (police) {
        f.part([&](cairo_t* cr) { starPath(cr, 0, -1.08, 0.24); }, l.accent2, 0.15, 0.2);
    } else {
        f.part(
            [&](cairo_t* cr) {
                ellipsePath(cr, 0, -1.08, 0.12, 0.12);
                for (int s = -1; s <= 1; s += 2) {
                    cairo_new_sub_path(cr);
                    // The wings begin at 0.08 from the centre, inside the disc of radius 0.12, so
                    // the badge reads as one piece.
                    cairo_move_to(cr, s * 0.08, -1.14);
                    cairo_curve_to(cr, s * 0.35, -1.28, s * 0.55, -1.2, s * 0.62, -1.14);
                    cairo_curve_to(cr, s * 0.45, -1.02, s * 0.3, -0.98, s * 0.08, -1.02);
                    cairo_close_path(cr);
                }
            },
            l.accent2, 0.1, 0.2);
    }
}

void spring(const Figure& f) {
    strokeLine(
        f.cr,
        [&](cairo_t* cr) {
            cairo_move_to(cr, 0, -0.9);
            // Each turn swings right and up by 0.1, then left to 0.16 above its starting y. The
            // next y is also 0.16 higher, so the turns join without a break. The last, with y =
            // -1.46, ends at -1.62, underneath the star centred at -1.68.
            for (int i = 0; i < 4; ++i) {
                const double y = -0.98 - i * 0.16;
                cairo_curve_to(cr, 0.26, y, 0.26, y - 0.1, 0.0, y - 0.1);
                cairo_curve_to(cr, -0.26, y - 0.1, -0.26, y - 0.18, 0.0, y - 0.16);
            }
        },
        kOutline, f.outline * 2.6);
    // Repeats the coil with a narrower coloured line on top of the dark one. The two paths are
    // written out separately, so a change to the coil has to be made in both.
    strokeLine(
        f.cr,
        [&](cairo_t* cr) {
            cairo_move_to(cr, 0, -0.9);
            for (int i = 0; i < 4; ++i) {
                const double y = -0.98 - i * 0.16;
                cairo_curve_to(cr, 0.26, y, 0.26, y - 0.1, 0.0, y - 0.1);
                cairo_curve_to(cr, -0.26, y - 0.1, -0.26, y - 0.18, 0.0, y - 0.16);
            }
        },
        darker(f.look.skin, 0.12), f.outline * 1.1);
    f.part([&](cairo_t* cr) { starPath(cr, 0, -1.68, 0.2, 0.5); }, f.look.accent, 0.15, 0.2);
}

void hoops(const Figure& f) {
    f.part(
        [&](cairo_t* cr) {
            ringPath(cr, -1.0, 0.55, 0.16, 0.16, 0.5);
            ringPath(cr, 1.0, 0.55, 0.16, 0.16, 0.5);
        },
        kGold, 0.0, 0.2);
}

// Draws the same ring in both passes. The first time the whole ring goes down and the head then
// covers its middle. The second time just the lower half is painted again, over the head, so the
// ring appears to pass behind and then in front.
void saturnRing(const Figure& f, bool front) {
    cairo_save(f.cr);
    cairo_rotate(f.cr, -0.28);
    if (front) {
        // The clip is set after the rotation, so the cut follows the ring's own long axis, tilted
        // by about 16 degrees. The box reaches 3 units, well beyond the ring's 1.62.
        cairo_rectangle(f.cr, -3, 0.0, 6, 3);
        cairo_clip(f.cr);
    }
    f.part([&](cairo_t* cr) { ringPath(cr, 0, 0, 1.62, 0.42, 0.24); }, f.look.accent, 0.2, 0.1);
    cairo_restore(f.cr);
}

} // namespace

void paintHeadwearBack(const Figure& f) {
    // The helmet's disc comes first so that the other pieces appear in front of it, inside the
    // glass.
    if (f.has(Feature::Helmet)) {
        helmetBack(f);
    }
    if (f.has(Feature::Antennae)) {
        antennae(f);
    }
    if (f.has(Feature::TvAntennae)) {
        tvAntennae(f);
    }
    if (f.has(Feature::Frills)) {
        frills(f);
    }
    if (f.has(Feature::Crystals)) {
        crystals(f);
    }
    // Steam stands for the whole kettle set: spout and handle here, puffs and lid in the front
    // pass.
    if (f.has(Feature::Steam)) {
        kettleBack(f);
    }
    if (f.has(Feature::BackCap)) {
        backCapBrim(f);
    }
    if (f.has(Feature::Ring)) {
        saturnRing(f, false);
    }
}

void paintHeadwearFront(const Figure& f) {
    // Earrings and eyewear come before the hats, so a brim or band that reaches them lies on top.
    if (f.has(Feature::Hoops)) {
        hoops(f);
    }
    if (f.has(Feature::Glasses)) {
        glasses(f);
    }
    if (f.has(Feature::Goggles)) {
        goggles(f);
    }
    if (f.has(Feature::Headband)) {
        headband(f);
    }
    if (f.has(Feature::ChefHat)) {
        chefHat(f);
    }
    if (f.has(Feature::Needles)) {
        needles(f);
    }
    if (f.has(Feature::BackCap)) {
        backCap(f);
    }
    if (f.has(Feature::Earmuffs)) {
        earmuffs(f);
    }
    if (f.has(Feature::HeadWrap)) {
        headWrap(f);
    }
    if (f.has(Feature::Headset)) {
        headset(f);
    }
    if (f.has(Feature::FlatCap)) {
        flatCap(f);
    }
    if (f.has(Feature::Propeller)) {
        propeller(f);
    }
    if (f.has(Feature::PompomHat)) {
        pompomHat(f);
    }
    if (f.has(Feature::Flower)) {
        flower(f);
    }
    if (f.has(Feature::PilotCap)) {
        peakedCap(f, false);
    }
    if (f.has(Feature::PoliceCap)) {
        peakedCap(f, true);
    }
    if (f.has(Feature::Spring)) {
        spring(f);
    }
    if (f.has(Feature::Steam)) {
        steam(f);
        kettleLid(f);
    }
    if (f.has(Feature::Ring)) {
        saturnRing(f, true);
    }
    // Last of all, so that the rim, gleam and collar enclose whatever else is worn.
    if (f.has(Feature::Helmet)) {
        helmetFront(f);
    }
}

} // namespace assetgen::cast
