// Faces: big eyes with white catch-lights, simple mouths, blush; screens and lenses for robots,
// muzzles for pets. Drawn in the head frame.
#include "tools/assetgen/pictures/cast/HeadParts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assetgen::cast {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kMouthInside = hex(0x6A2338);
constexpr Rgb kTongue = hex(0xFF8296);
constexpr Rgb kBlush = hex(0xFF6F8E);
constexpr Rgb kLipstick = hex(0xD0405E);

// Centre and radii of one eye in head units, with y growing downwards. It is filled by position in
// braces, so the order of the fields matters.
struct EyeSpot {
    double x, y, rx, ry;
};

// Both lights take their two radii from rx, so they stay round on an eye that is taller than wide.
// With rx 0.16 and ry 0.21 the large one has radius 0.067 and sits up and to the left, the small
// one has radius 0.03 and sits down and to the right.
void catchLights(cairo_t* cr, const EyeSpot& e) {
    fillFlat(
        cr,
        [&](cairo_t* c) { ellipsePath(c, e.x - e.rx * 0.3, e.y - e.ry * 0.36, e.rx * 0.42, e.rx * 0.42); },
        kWhite);
    fillFlat(
        cr,
        [&](cairo_t* c) { ellipsePath(c, e.x + e.rx * 0.36, e.y + e.ry * 0.38, e.rx * 0.19, e.rx * 0.19); },
        kWhite);
}

// Paints from back to front: the dark eyeball, the coloured glow in its lower half, then the
// lights. There is no outline stroke, so the dark ellipse alone gives the eye its edge.
void openEye(const Figure& f, const EyeSpot& e) {
    cairo_t* cr = f.cr;
    const Rgb dark = mix(f.look.eyeColour, kOutline, 0.6);
    fillFlat(
        cr, [&](cairo_t* c) { ellipsePath(c, e.x, e.y, e.rx, e.ry); }, dark);
    // The coloured ellipse reaches 0.55 + 0.62 = 1.17 of ry below the centre, past the eyeball, so
    // it is clipped to the eye. Its top lies at 0.07 of ry above the centre, which leaves the
    // upper part dark like a pupil.
    cairo_save(cr);
    ellipsePath(cr, e.x, e.y, e.rx, e.ry);
    cairo_clip(cr);
    fillFlat(
        cr, [&](cairo_t* c) { ellipsePath(c, e.x, e.y + e.ry * 0.55, e.rx * 0.85, e.ry * 0.62); },
        f.look.eyeColour);
    cairo_restore(cr);
    catchLights(cr, e);
}

// A happy, squeezed-shut eye: an upward arc.
void arcEye(const Figure& f, const EyeSpot& e) {
    // The ends sit a little below the eye's centre and the control points above it. A cubic curve
    // rises only three quarters of the way to its controls: for ry 0.21 the ends are at +0.05, the
    // controls at -0.19 and the top of the arc at about -0.13.
    const double y = e.y + e.ry * 0.25;
    const double bend = -e.ry * 1.15;
    strokeLine(
        f.cr,
        [&](cairo_t* c) {
            cairo_move_to(c, e.x - e.rx * 1.05, y);
            cairo_curve_to(c, e.x - e.rx * 0.6, y + bend, e.x + e.rx * 0.6, y + bend, e.x + e.rx * 1.05, y);
        },
        kOutline, f.outline * 1.05);
}

// Draws the left eye (s = -1), then the right one. The spacing is mirrored but dx is added to
// both, so the pair slides sideways as one when the figure looks aside. Every state other than
// Happy gets the open eye.
void eyePair(const Figure& f, double y, double spacing, double rx, double ry, double dx) {
    const EyeState st = f.pose.eyes;
    for (int s = -1; s <= 1; s += 2) {
        const EyeSpot e{s * spacing + dx, y, rx, ry};
        if (st == EyeState::Happy) {
            arcEye(f, e);
        } else {
            openEye(f, e);
        }
        // The lashes start on the upper outer edge of an open eye, and the factor s turns them
        // outwards on both sides. A Happy eye has no such edge, so it gets none.
        if (f.has(Feature::Lashes) && st != EyeState::Happy) {
            strokeLine(
                f.cr,
                [&](cairo_t* c) {
                    const double ox = e.x + s * e.rx * 0.7;
                    const double oy = e.y - e.ry * 0.72;
                    cairo_move_to(c, ox, oy);
                    cairo_line_to(c, ox + s * e.rx * 0.55, oy - e.ry * 0.35);
                    cairo_move_to(c, ox - s * e.rx * 0.1, oy - e.ry * 0.2);
                    cairo_line_to(c, ox + s * e.rx * 0.25, oy - e.ry * 0.62);
                },
                kOutline, f.outline * 0.7);
        }
    }
}

// Draws the pose's mouth around (x, y), where w is about half the width of a smile. Strokes are
// fractions of the figure's outline, so they keep their proportion to it at any size. Each case
// returns by itself and there is no default, so a new Mouth value draws nothing until it gets a
// case.
void mouth(const Figure& f, double x, double y, double w) {
    cairo_t* cr = f.cr;
    const Rgb line = f.has(Feature::Lipstick) ? kLipstick : kOutline;
    const double lw = f.outline * (f.has(Feature::Lipstick) ? 1.1 : 0.85);
    switch (f.pose.mouth) {
    case Mouth::Smile:
        strokeLine(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, x - w, y - 0.02);
                // The controls lie 0.75 w below y, but the curve dips less: for w 0.17 they are at
                // 0.13 and the lowest point is about 0.09 below y.
                cairo_curve_to(c, x - w * 0.5, y + w * 0.75, x + w * 0.5, y + w * 0.75, x + w, y - 0.02);
            },
            line, lw);
        return;
    case Mouth::Tiny:
        strokeLine(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, x - w * 0.5, y);
                cairo_curve_to(c, x - w * 0.25, y + w * 0.4, x + w * 0.25, y + w * 0.4, x + w * 0.5, y);
            },
            line, lw);
        return;
    case Mouth::Smirk:
        strokeLine(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, x - w * 0.8, y + 0.04);
                cairo_curve_to(c, x - w * 0.3, y + w * 0.42, x + w * 0.5, y + w * 0.3, x + w * 0.95,
                               y - 0.06);
            },
            line, lw);
        return;
    case Mouth::Grin:
    case Mouth::Cheeky: {
        const double w2 = w * 1.15;
        // One path serves three times, as fill, as clip and as outline, so the teeth and tongue
        // end exactly where the lips are drawn.
        auto shape = [&](cairo_t* c) {
            cairo_move_to(c, x - w2, y - 0.04);
            cairo_curve_to(c, x - w2 * 0.85, y + w2 * 1.25, x + w2 * 0.85, y + w2 * 1.25, x + w2, y - 0.04);
            cairo_curve_to(c, x + w2 * 0.4, y + 0.02, x - w2 * 0.4, y + 0.02, x - w2, y - 0.04);
            cairo_close_path(c);
        };
        fillFlat(cr, shape, kMouthInside);
        // Inside the clip the tongue comes first and the teeth over it. The white band runs from y
        // - 0.1 to y + 0.03, and the clip cuts off what lies above the upper lip, leaving a thin
        // row of teeth. The restore must come before the outline, or the clip would cut away the
        // outer half of the stroke.
        cairo_save(cr);
        cairo_new_path(cr);
        shape(cr);
        cairo_clip(cr);
        fillFlat(
            cr, [&](cairo_t* c) { ellipsePath(c, x + w2 * 0.1, y + w2 * 0.95, w2 * 0.6, w2 * 0.38); },
            kTongue);
        fillFlat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, x - w2, y - 0.1, 2 * w2, 0.13); }, kWhite);
        cairo_restore(cr);
        strokeLine(cr, shape, line, f.outline * 0.7);
        // This second tongue is drawn after the clip is lifted and over the lip line, so it can
        // hang out. For w 0.17 the lower lip is about 0.17 below y and the tongue ends near 0.29.
        if (f.pose.mouth == Mouth::Cheeky) {
            f.part([&](cairo_t* c) { ellipsePath(c, x + w2 * 0.35, y + w2 * 1.05, w2 * 0.42, w2 * 0.45); },
                   kTongue, 0.2, 0.1);
        }
        return;
    }
    case Mouth::Open:
        fillFlat(
            cr, [&](cairo_t* c) { ellipsePath(c, x, y + w * 0.3, w * 0.48, w * 0.55); }, kMouthInside);
        // The tongue reaches w below y but the mouth ends at 0.85 w, so the clip trims the tongue
        // to the opening.
        cairo_save(cr);
        ellipsePath(cr, x, y + w * 0.3, w * 0.48, w * 0.55);
        cairo_clip(cr);
        fillFlat(
            cr, [&](cairo_t* c) { ellipsePath(c, x, y + w * 0.75, w * 0.35, w * 0.25); }, kTongue);
        cairo_restore(cr);
        strokeLine(
            cr, [&](cairo_t* c) { ellipsePath(c, x, y + w * 0.3, w * 0.48, w * 0.55); }, line,
            f.outline * 0.7);
        return;
    }
}

void blush(const Figure& f, double y, double spacing, double dx, double alpha = 0.38) {
    for (int s = -1; s <= 1; s += 2) {
        fillFlat(
            f.cr, [&](cairo_t* c) { ellipsePath(c, s * spacing + dx, y, 0.15, 0.095); }, kBlush, alpha);
    }
}

// Only the cheek's centre is mirrored, not the three offsets, so both cheeks show the same pattern
// rather than a reflection.
void freckles(const Figure& f, double y, double spacing, double dx) {
    const Rgb dot = darker(f.look.skin, 0.32);
    for (int s = -1; s <= 1; s += 2) {
        const std::array<std::array<double, 2>, 3> spots = {{{-0.08, -0.03}, {0.05, -0.06}, {0.0, 0.05}}};
        for (const auto& p : spots) {
            fillFlat(
                f.cr, [&](cairo_t* c) { ellipsePath(c, s * spacing + dx + p[0], y + p[1], 0.028, 0.028); },
                dot);
        }
    }
}

// Here w is half the length of a brow. A bald head takes the colour from the skin, as there is no
// hair to match.
void brows(const Figure& f, double y, double spacing, double dx, double w) {
    const Rgb colour = f.look.hair == Hair::None ? darker(f.look.skin, 0.45) : darker(f.look.hairColour, 0.2);
    const double tilt = f.pose.mouth == Mouth::Cheeky || f.pose.mouth == Mouth::Smirk ? 0.05 : 0.0;
    for (int s = -1; s <= 1; s += 2) {
        // Despite its name, tilt does not slant a brow but shifts it whole. For a cheeky mouth or
        // a smirk the left brow goes up 0.05 and the right one down 0.05, so they end 0.1 apart in
        // height.
        const double lift = (s > 0 ? tilt : -tilt);
        strokeLine(
            f.cr,
            [&](cairo_t* c) {
                cairo_move_to(c, s * spacing + dx - w, y + 0.02 + lift);
                cairo_curve_to(c, s * spacing + dx - w * 0.4, y - 0.06 + lift, s * spacing + dx + w * 0.4,
                               y - 0.06 + lift, s * spacing + dx + w, y + 0.02 + lift);
            },
            colour, f.outline * (f.look.age == Age::Elder ? 1.25 : 0.85));
    }
}

void wrinkles(const Figure& f, double dx) {
    const Rgb colour = darker(f.look.skin, 0.28);
    for (int s = -1; s <= 1; s += 2) {
        strokeLine(
            f.cr,
            [&](cairo_t* c) {
                cairo_move_to(c, s * 0.62 + dx, 0.02);
                cairo_curve_to(c, s * 0.7 + dx, 0.04, s * 0.74 + dx, 0.08, s * 0.76 + dx, 0.14);
                cairo_move_to(c, s * 0.3 + dx, 0.46);
                cairo_curve_to(c, s * 0.34 + dx, 0.52, s * 0.34 + dx, 0.56, s * 0.32 + dx, 0.6);
            },
            colour, f.outline * 0.55);
    }
}

void beard(const Figure& f, double dx) {
    const Rgb c = f.look.hairColour;
    f.part(
        [&](cairo_t* cr) {
            // The 22 numbers are 11 x, y pairs, and the count given to blobPath must agree.
            const std::array<double, 22> pts = {-0.97, 0.05, -0.78, 0.32, -0.45, 0.42, 0.0,  0.36,
                                                0.45,  0.42, 0.78,  0.32, 0.97,  0.05, 0.94, 0.58,
                                                0.55,  0.98, 0.0,   1.15, -0.55, 0.98};
            // Only the translation is undone by the restore: cairo keeps the current path outside
            // the saved state, so the moved beard stays in place for the painting that follows. It
            // moves by 0.4 of dx, so when the eyes shift 0.2 the beard shifts 0.08.
            cairo_save(cr);
            cairo_translate(cr, dx * 0.4, 0);
            blobPath(cr, pts.data(), 11);
            cairo_restore(cr);
        },
        c, 0.16, 0.08);
}

void moustache(const Figure& f, double dx) {
    const Rgb c = f.look.hairColour;
    f.part(
        [&](cairo_t* cr) {
            for (int s = -1; s <= 1; s += 2) {
                const std::array<double, 10> pts = {
                    dx,   0.34,         dx + s * 0.2, 0.27,          dx + s * 0.42,
                    0.36, dx + s * 0.4, 0.5,          dx + s * 0.15, 0.47};
                if (s > 0) {
                    blobPath(cr, pts.data(), 5);
                } else {
                    // Mirroring with s = -1 also reverses the direction in which the points run
                    // round the shape. Reading the pairs backwards turns it round again, so both
                    // halves wind the same way. They share one path, and under cairo's default
                    // winding rule opposite directions would cancel where the halves overlap.
                    const std::array<double, 10> rev = {pts[8], pts[9], pts[6], pts[7], pts[4],
                                                        pts[5], pts[2], pts[3], pts[0], pts[1]};
                    blobPath(cr, rev.data(), 5);
                }
            }
        },
        c, 0.18, 0.1);
}

void humanNose(const Figure& f, double dx, double y) {
    strokeLine(
        f.cr,
        [&](cairo_t* c) {
            cairo_move_to(c, dx - 0.06, y);
            cairo_curve_to(c, dx - 0.03, y + 0.06, dx + 0.03, y + 0.06, dx + 0.06, y);
        },
        darker(f.look.skin, 0.32), f.outline * 0.7);
}

// The order of the calls is the layering: mask and beard go under the eyes and mouth so that they
// do not hide them, and the moustache comes last to lie over the mouth's upper edge. All parts
// take their sideways shift from dx, so a new part should use it too, or it stays behind when the
// figure looks aside.
void humanFace(const Figure& f) {
    const Look& l = f.look;
    const double dx = f.bones.look * 0.2;
    // Any body that is not human counts as young here and gets the larger eyes, whatever its age
    // says.
    const bool young = l.age == Age::Kid || l.age == Age::Baby || l.body != Body::Human;
    const double rx = young ? 0.16 : 0.145;
    const double ry = young ? 0.21 : 0.19;
    const double eyeY = l.age == Age::Baby ? 0.16 : 0.1;
    const double spacing = l.age == Age::Baby ? 0.38 : 0.36;
    if (f.has(Feature::Mask)) {
        f.part(
            [&](cairo_t* cr) {
                // The mask's points are measured from the eye line, and the translation puts them
                // there, so the mask follows the lower eyes of a baby.
                const std::array<double, 16> pts = {-0.78, -0.1,  -0.4, -0.16, 0.0, -0.02, 0.4,   -0.16,
                                                    0.82,  -0.12, 0.62, 0.34,  0.0, 0.24,  -0.62, 0.34};
                cairo_save(cr);
                cairo_translate(cr, dx, eyeY);
                blobPath(cr, pts.data(), 8);
                cairo_restore(cr);
            },
            l.accent, 0.12, 0.08);
    }
    blush(f, 0.42, 0.6, dx);
    if (f.has(Feature::Freckles)) {
        freckles(f, 0.38, 0.56, dx);
    }
    if (f.has(Feature::Beard)) {
        beard(f, dx);
    }
    eyePair(f, eyeY, spacing, rx, ry, dx);
    // The brows keep a gap of 0.12 over the top of the eye: an adult's eyes at 0.1 with ry 0.19
    // put them at -0.21. Kids and babies get them only through the feature.
    if (f.has(Feature::Brows) || l.age == Age::Adult || l.age == Age::Elder) {
        brows(f, eyeY - ry - 0.12, spacing, dx, 0.12);
    }
    if (f.has(Feature::Wrinkles)) {
        wrinkles(f, dx);
    }
    if (l.body == Body::Human) {
        humanNose(f, dx, 0.33);
    }
    mouth(f, dx, f.has(Feature::Beard) ? 0.55 : 0.52, 0.17);
    if (f.has(Feature::Moustache)) {
        moustache(f, dx);
    }
}

// Paints the lighter muzzle patch first, then the markings, eyes, nose and mouth over it. Unlike
// humanFace it draws its own mouth, because the line has to hang from the nose.
void animalFace(const Figure& f) {
    const Look& l = f.look;
    const double dx = f.bones.look * 0.2;
    fillFlat(
        f.cr, [&](cairo_t* c) { ellipsePath(c, dx, 0.46, 0.44, 0.32); }, l.skin2);
    if (l.ears == Ears::Monkey) {
        // Monkeys get a heart-shaped face patch up round the eyes.
        fillFlat(
            f.cr,
            [&](cairo_t* c) {
                ellipsePath(c, dx - 0.33, 0.02, 0.36, 0.4);
                ellipsePath(c, dx + 0.33, 0.02, 0.36, 0.4);
            },
            l.skin2);
    }
    if (f.has(Feature::Pouches)) {
        blush(f, 0.44, 0.62, dx, 0.3);
    } else {
        blush(f, 0.38, 0.62, dx, 0.3);
    }
    if (f.has(Feature::Stripes)) {
        const Rgb stripe = darker(l.skin, 0.28);
        // The stripes are wedges that point down from the top of the head, the outer two shorter:
        // the middle one ends at -0.58, the others at -0.68. They leave out dx, so they stay put
        // on the head while the face turns.
        for (int i = -1; i <= 1; ++i) {
            fillFlat(
                f.cr,
                [&](cairo_t* c) {
                    cairo_move_to(c, i * 0.22 - 0.06, -0.95);
                    cairo_line_to(c, i * 0.22 + 0.06, -0.95);
                    cairo_line_to(c, i * 0.16 + 0.02, -0.58 - std::abs(i) * 0.1);
                    cairo_close_path(c);
                },
                stripe);
        }
    }
    eyePair(f, 0.02, 0.38, 0.165, 0.215, dx);
    // Nose and mouth.
    f.part(
        [&](cairo_t* c) {
            cairo_move_to(c, dx - 0.12, 0.3);
            cairo_curve_to(c, dx - 0.12, 0.25, dx + 0.12, 0.25, dx + 0.12, 0.3);
            cairo_curve_to(c, dx + 0.1, 0.36, dx + 0.03, 0.41, dx, 0.41);
            cairo_curve_to(c, dx - 0.03, 0.41, dx - 0.1, 0.36, dx - 0.12, 0.3);
            cairo_close_path(c);
        },
        l.ears == Ears::Monkey ? darker(l.skin, 0.3) : hex(0x3B2A3E), 0.0, 0.25);
    if (f.has(Feature::BuckTeeth)) {
        f.part(
            [&](cairo_t* c) {
                roundedRectPath(c, dx - 0.085, 0.49, 0.08, 0.13, 0.02);
                roundedRectPath(c, dx + 0.005, 0.49, 0.08, 0.13, 0.02);
            },
            kWhite, 0.0, 0.0);
    }
    // Grin, Open and Cheeky share one open mouth; the other expressions show just the line drawn
    // below. Floppy-eared animals let the tongue hang out in each of the three, others only when
    // Cheeky.
    if (f.pose.mouth == Mouth::Grin || f.pose.mouth == Mouth::Open || f.pose.mouth == Mouth::Cheeky) {
        fillFlat(
            f.cr,
            [&](cairo_t* c) {
                cairo_move_to(c, dx - 0.16, 0.5);
                cairo_curve_to(c, dx - 0.12, 0.72, dx + 0.12, 0.72, dx + 0.16, 0.5);
                cairo_close_path(c);
            },
            kMouthInside);
        fillFlat(
            f.cr, [&](cairo_t* c) { ellipsePath(c, dx, 0.64, 0.08, 0.05); }, kTongue);
        if (f.pose.mouth == Mouth::Cheeky || l.ears == Ears::Floppy) {
            f.part([&](cairo_t* c) { ellipsePath(c, dx + 0.03, 0.7, 0.1, 0.13); }, kTongue, 0.2, 0.1);
        }
    }
    strokeLine(
        f.cr,
        [&](cairo_t* c) {
            cairo_move_to(c, dx, 0.41);
            cairo_line_to(c, dx, 0.48);
            cairo_move_to(c, dx - 0.2, 0.47);
            cairo_curve_to(c, dx - 0.12, 0.56, dx - 0.03, 0.53, dx, 0.48);
            cairo_curve_to(c, dx + 0.03, 0.53, dx + 0.12, 0.56, dx + 0.2, 0.47);
        },
        kOutline, f.outline * 0.75);
    if (l.ears == Ears::Cat) {
        for (int s = -1; s <= 1; s += 2) {
            strokeLine(
                f.cr,
                [&](cairo_t* c) {
                    // The whiskers fan out: they start 0.08 apart on the cheek and end 0.14 apart,
                    // with the upper one rising and the lower one falling.
                    for (int i = 0; i < 3; ++i) {
                        cairo_move_to(c, dx + s * 0.4, 0.38 + i * 0.08);
                        cairo_line_to(c, dx + s * 0.92, 0.3 + i * 0.14);
                    }
                },
                lighter(l.skin2, 0.3), f.outline * 0.4);
        }
    }
}

// The screen's size depends on head and body, and the eyes and mouth are placed from its edges. A
// Tv head on a body other than Orb spans -0.52 to 0.56, which puts the eyes at -0.04 and the mouth
// at about 0.3.
void screenFace(const Figure& f) {
    const Look& l = f.look;
    const double dx = f.bones.look * 0.14;
    cairo_t* cr = f.cr;
    const bool tv = l.head == HeadShape::Tv;
    const bool orb = l.body == Body::Orb;
    const double w = tv ? 0.92 : (orb ? 0.72 : 0.76);
    const double top = orb ? -0.32 : -0.52;
    const double bottom = orb ? 0.34 : 0.56;
    f.part([&](cairo_t* c) { roundedRectPath(c, -w + dx, top, 2 * w, bottom - top, orb ? 0.3 : 0.28); },
           hex(0x2E2648), 0.0, 0.08);
    const Rgb glow = l.accent;
    const double ey = (top + bottom) / 2 - 0.06;
    for (int s = -1; s <= 1; s += 2) {
        // The eyes shift by 1.4 dx while the screen shifts by dx, so they also slide across the
        // glass towards the side the figure looks at.
        const double ex = s * w * 0.45 + dx * 1.4;
        fillFlat(
            cr, [&](cairo_t* c) { ellipsePath(c, ex, ey, 0.22, 0.22); }, glow, 0.25);
        // Happy is tested before the Tv case, so a Tv head also gets curved happy eyes instead of
        // pixel blocks.
        if (f.pose.eyes == EyeState::Happy) {
            strokeLine(
                cr,
                [&](cairo_t* c) {
                    cairo_move_to(c, ex - 0.13, ey + 0.04);
                    cairo_curve_to(c, ex - 0.08, ey - 0.1, ex + 0.08, ey - 0.1, ex + 0.13, ey + 0.04);
                },
                glow, f.outline * 1.3);
        } else if (tv) {
            // Pixel eyes: a two by two block with one lit corner.
            fillFlat(
                cr, [&](cairo_t* c) { cairo_rectangle(c, ex - 0.12, ey - 0.14, 0.24, 0.28); }, glow);
            fillFlat(
                cr, [&](cairo_t* c) { cairo_rectangle(c, ex - 0.12, ey - 0.14, 0.1, 0.1); }, kWhite);
        } else {
            fillFlat(
                cr, [&](cairo_t* c) { ellipsePath(c, ex, ey, 0.12, 0.15); }, glow);
            fillFlat(
                cr, [&](cairo_t* c) { ellipsePath(c, ex - 0.04, ey - 0.05, 0.045, 0.045); }, kWhite);
        }
    }
    const double my = bottom - (bottom - top) * 0.24;
    if (f.pose.mouth == Mouth::Grin || f.pose.mouth == Mouth::Open || f.pose.mouth == Mouth::Cheeky) {
        fillFlat(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, dx - 0.2, my - 0.06);
                cairo_curve_to(c, dx - 0.15, my + 0.1, dx + 0.15, my + 0.1, dx + 0.2, my - 0.06);
                cairo_close_path(c);
            },
            glow);
    } else {
        strokeLine(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, dx - 0.16, my - 0.04);
                cairo_curve_to(c, dx - 0.08, my + 0.05, dx + 0.08, my + 0.05, dx + 0.16, my - 0.04);
            },
            glow, f.outline * 0.9);
    }
    // The faint triangle is painted last, over eyes and mouth, so that it reads as a reflection on
    // the glass in front of them.
    fillFlat(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, -w + dx + 0.1, top + 0.08);
            cairo_line_to(c, -w + dx + 0.42, top + 0.08);
            cairo_line_to(c, -w + dx + 0.1, top + 0.4);
            cairo_close_path(c);
        },
        kWhite, 0.18);
}

// Builds each eye as a metal ring with a glowing disc inside. A happy eye darkens the disc and
// draws the arc in the accent colour, so the arc stands out. The mouth and blush are those of the
// human face.
void lensFace(const Figure& f) {
    const Look& l = f.look;
    const double dx = f.bones.look * 0.16;
    for (int s = -1; s <= 1; s += 2) {
        const double ex = s * 0.4 + dx;
        const double ey = 0.0;
        f.part([&](cairo_t* c) { ellipsePath(c, ex, ey, 0.3, 0.3); }, hex(0x9AA0B8), 0.2, 0.15);
        if (f.pose.eyes == EyeState::Happy) {
            fillFlat(
                f.cr, [&](cairo_t* c) { ellipsePath(c, ex, ey, 0.2, 0.2); }, hex(0x2E2648));
            strokeLine(
                f.cr,
                [&](cairo_t* c) {
                    cairo_move_to(c, ex - 0.12, ey + 0.05);
                    cairo_curve_to(c, ex - 0.07, ey - 0.09, ex + 0.07, ey - 0.09, ex + 0.12, ey + 0.05);
                },
                l.accent, f.outline * 1.1);
        } else {
            fillFlat(
                f.cr, [&](cairo_t* c) { ellipsePath(c, ex, ey, 0.2, 0.2); }, l.accent);
            // The pupil moves 0.2 dx further than its lens, while the catch-lights stay with the
            // lens like reflections on glass.
            fillFlat(
                f.cr, [&](cairo_t* c) { ellipsePath(c, ex + dx * 0.2, ey + 0.02, 0.1, 0.1); }, hex(0x2E2648));
            catchLights(f.cr, {ex, ey, 0.2, 0.2});
        }
    }
    blush(f, 0.34, 0.7, dx, 0.4);
    mouth(f, dx, 0.46, 0.2);
}

// The stalks grow from fixed roots at the top of the head, while their tips move by 1.5 dx, so
// they lean the way the figure looks. With dx 0.2 the right tip goes from 0.62 to 0.92. The
// eyeballs reach up to -1.92, far above the head, and that counts in the figure's measured
// extents.
void stalkEyes(const Figure& f) {
    const Look& l = f.look;
    const double dx = f.bones.look * 0.2;
    for (int s = -1; s <= 1; s += 2) {
        const double tipX = s * 0.62 + dx * 1.5;
        const double tipY = -1.62;
        f.part(
            [&](cairo_t* c) {
                cairo_move_to(c, s * 0.28 - 0.1, -0.8);
                cairo_curve_to(c, s * 0.4 - 0.08, -1.2, tipX - 0.08, -1.3, tipX - 0.07, tipY);
                cairo_line_to(c, tipX + 0.07, tipY);
                cairo_curve_to(c, tipX + 0.08, -1.3, s * 0.4 + 0.08, -1.2, s * 0.28 + 0.1, -0.8);
                cairo_close_path(c);
            },
            l.skin, 0.2, 0.0);
        // The ball is painted after the stalk to cover its flat end, and before the pupil, which
        // shifts a little further than the ball.
        f.part([&](cairo_t* c) { ellipsePath(c, tipX, tipY, 0.3, 0.3); }, kWhite, 0.12, 0.0);
        if (f.pose.eyes == EyeState::Happy) {
            arcEye(f, {tipX, tipY + 0.04, 0.15, 0.18});
        } else {
            openEye(f, {tipX + dx * 0.3, tipY + 0.04, 0.15, 0.18});
        }
    }
    blush(f, 0.3, 0.58, dx);
    mouth(f, dx, 0.3, 0.24);
}

} // namespace

// The eye type decides first and the body only matters for Big eyes, so an animal with a screen or
// lenses gets no muzzle. Among Big eyes, each body other than Animal goes to humanFace, which
// leaves out the nose if the body is not human.
void paintFace(const Figure& f) {
    switch (f.look.eyes) {
    case Eyes::Screen:
        screenFace(f);
        return;
    case Eyes::Lens:
        lensFace(f);
        return;
    case Eyes::Stalks:
        stalkEyes(f);
        return;
    case Eyes::Big:
        break;
    }
    if (f.look.body == Body::Animal) {
        animalFace(f);
    } else {
        humanFace(f);
    }
}

} // namespace assetgen::cast
