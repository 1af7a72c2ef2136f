// The head: its outline, the ears, and the order in which hair and head pieces go round it.
#include "tools/assetgen/pictures/cast/BodyParts.hpp"
#include "tools/assetgen/pictures/cast/HeadParts.hpp"

#include <array>
#include <cmath>

namespace assetgen::cast {

namespace {

// Paints the head in three passes, meant to run as back, head, front, since later paint covers
// earlier paint on the same cairo context. Each pass holds a HeadFrame until it returns, so the
// coordinates here are in head units, with y growing downwards. The middle pass lays down ears,
// then the filled outline, then pale patches and floppy ears, and ends with the face. The outer
// two passes hand over to the hair and headwear painters, and they swap the order of the two so
// that hats end up outermost. Paired parts come from a loop where s is -1 for the left side and 1
// for the right.
void earsBehind(const Figure& f) {
    const Look& l = f.look;
    const double dx = -f.bones.look * 0.06;
    switch (l.ears) {
    case Ears::None:
    case Ears::Floppy:
        return;
    case Ears::Human:
        for (int s = -1; s <= 1; s += 2) {
            f.part([&](cairo_t* cr) { ellipsePath(cr, s * 0.96 + dx, 0.16, 0.19, 0.25); }, l.skin, 0.25, 0.0);
            strokeLine(
                f.cr,
                [&](cairo_t* cr) {
                    // cairo_arc sweeps towards increasing angles, so the right ear runs from -1.9
                    // through 0 to 1.9 and the left from 1.2 through about 3.14 to 5.1. Both
                    // curves therefore bulge away from the face.
                    cairo_arc(cr, s * 0.98 + dx, 0.16, 0.1, s < 0 ? 1.2 : -1.9, s < 0 ? 5.1 : 1.9);
                },
                darker(l.skin, 0.3), f.outline * 0.55);
        }
        return;
    case Ears::Pointy:
        for (int s = -1; s <= 1; s += 2) {
            f.part(
                [&](cairo_t* cr) {
                    const std::array<double, 6> pts = {s * 0.8, -0.25, s * 1.62, -0.55, s * 0.86, 0.42};
                    // Multiplying x by -1 mirrors the triangle but also reverses its turning
                    // direction. Listing the left corners backwards makes both ears run the same
                    // way round.
                    if (s < 0) {
                        const std::array<double, 6> rev = {pts[4], pts[5], pts[2], pts[3], pts[0], pts[1]};
                        roundedPolygonPath(cr, rev.data(), 3, 0.14);
                    } else {
                        roundedPolygonPath(cr, pts.data(), 3, 0.14);
                    }
                },
                l.skin, 0.2, 0.05);
            fillFlat(
                f.cr,
                [&](cairo_t* cr) {
                    cairo_move_to(cr, s * 0.92, -0.18);
                    cairo_line_to(cr, s * 1.36, -0.42);
                    cairo_line_to(cr, s * 0.95, 0.22);
                    cairo_close_path(cr);
                },
                darker(l.skin, 0.15));
        }
        return;
    case Ears::Round:
        for (int s = -1; s <= 1; s += 2) {
            f.part([&](cairo_t* cr) { ellipsePath(cr, s * 0.78, -0.66, 0.27, 0.25); }, l.skin, 0.2, 0.08);
            fillFlat(
                f.cr, [&](cairo_t* cr) { ellipsePath(cr, s * 0.78, -0.64, 0.15, 0.13); }, l.accent2, 0.9);
        }
        return;
    case Ears::Bunny:
        for (int s = -1; s <= 1; s += 2) {
            // The save and restore pair keeps the first ear's shift and tilt from being added to
            // the second's. The tilt of s * 0.16 radians, about 9 degrees, leans each ear
            // outwards, and its root lies within the head, which is painted over it later.
            cairo_save(f.cr);
            cairo_translate(f.cr, s * 0.42, -0.7);
            cairo_rotate(f.cr, s * 0.16);
            f.part([&](cairo_t* cr) { ellipsePath(cr, 0, -0.95, 0.3, 1.0); }, l.skin, 0.2, 0.08);
            fillFlat(
                f.cr, [&](cairo_t* cr) { ellipsePath(cr, 0, -0.9, 0.15, 0.75); }, l.accent2, 0.9);
            cairo_restore(f.cr);
        }
        return;
    case Ears::Cat:
        for (int s = -1; s <= 1; s += 2) {
            f.part(
                [&](cairo_t* cr) {
                    std::array<double, 6> pts = {s * 0.22, -0.82, s * 0.78, -1.45, s * 0.98, -0.4};
                    // The left ear restates its corners in reverse for the same reason as the
                    // pointy ears: mirroring alone would flip the direction of travel.
                    if (s < 0) {
                        pts = {s * 0.98, -0.4, s * 0.78, -1.45, s * 0.22, -0.82};
                    }
                    roundedPolygonPath(cr, pts.data(), 3, 0.12);
                },
                l.skin, 0.2, 0.06);
            fillFlat(
                f.cr,
                [&](cairo_t* cr) {
                    cairo_move_to(cr, s * 0.42, -0.82);
                    cairo_line_to(cr, s * 0.76, -1.25);
                    cairo_line_to(cr, s * 0.86, -0.6);
                    cairo_close_path(cr);
                },
                l.accent2, 0.9);
        }
        return;
    case Ears::Monkey:
        for (int s = -1; s <= 1; s += 2) {
            f.part([&](cairo_t* cr) { ellipsePath(cr, s * 1.02, 0.02, 0.38, 0.36); }, l.skin, 0.2, 0.06);
            fillFlat(
                f.cr, [&](cairo_t* cr) { ellipsePath(cr, s * 1.04, 0.04, 0.22, 0.21); }, l.skin2);
        }
        return;
    }
}

// Handles the one ear style that earsBehind skips apart from None. These ears hang in front of the
// head, so they have to be painted after its fill.
void floppyEars(const Figure& f) {
    if (f.look.ears != Ears::Floppy) {
        return;
    }
    for (int s = -1; s <= 1; s += 2) {
        f.part(
            [&](cairo_t* cr) {
                if (s < 0) {
                    const std::array<double, 10> pts = {-0.45, -0.88, -0.85, -0.62, -1.32,
                                                        0.1,   -1.25, 0.78,  -0.92, 0.55};
                    blobPath(cr, pts.data(), 5);
                } else {
                    // These are the left ear's points mirrored, starting at the same top point and
                    // then taken in reverse. A change to one list needs the matching change in the
                    // other.
                    const std::array<double, 10> pts = {0.45, -0.88, 0.92, 0.55, 1.25,
                                                        0.78, 1.32,  0.1,  0.85, -0.62};
                    blobPath(cr, pts.data(), 5);
                }
            },
            f.look.accent2, 0.2, 0.06);
    }
}

// The head's outline.
void headShapePath(cairo_t* cr, HeadShape shape) {
    // Adds a path without painting it, so the caller decides the fill. Half-widths range from 0.92
    // for Tall to 1.2 for Tv, while hats and ears use fixed coordinates, so resizing a shape can
    // uncover or detach them.
    switch (shape) {
    case HeadShape::Round:
        ellipsePath(cr, 0, 0, 1.0, 0.97);
        return;
    case HeadShape::Wide:
        ellipsePath(cr, 0, 0.04, 1.12, 0.92);
        return;
    case HeadShape::Tall:
        ellipsePath(cr, 0, 0, 0.92, 1.04);
        return;
    case HeadShape::Box:
        roundedRectPath(cr, -1.0, -0.92, 2.0, 1.84, 0.4);
        return;
    case HeadShape::Tv:
        roundedRectPath(cr, -1.2, -0.86, 2.4, 1.68, 0.34);
        return;
    case HeadShape::Kettle:
        cairo_new_sub_path(cr);
        // A round-bellied kettle: wide at the bottom, shoulders narrowing to the lid.
        cairo_move_to(cr, -1.08, 0.66);
        cairo_curve_to(cr, -1.28, 0.05, -1.02, -0.52, -0.62, -0.62);
        cairo_line_to(cr, 0.62, -0.62);
        cairo_curve_to(cr, 1.02, -0.52, 1.28, 0.05, 1.08, 0.66);
        cairo_curve_to(cr, 0.7, 0.95, -0.7, 0.95, -1.08, 0.66);
        cairo_close_path(cr);
        return;
    case HeadShape::Rock: {
        const std::array<double, 20> pts = {-0.98, -0.1, -0.8, -0.72, -0.3, -0.98, 0.28,  -0.95, 0.82,  -0.7,
                                            1.02,  0.0,  0.88, 0.62,  0.4,  0.95,  -0.35, 0.96,  -0.86, 0.6};
        // The count is in points, not numbers: 20 values make 10 x,y pairs, and it must follow the
        // array if points are added.
        blobPath(cr, pts.data(), 10);
        return;
    }
    }
}

// The head's own fill path: the outline plus, for hamsters, the cheek pouches.
void headFillPath(cairo_t* cr, const Figure& f) {
    headShapePath(cr, f.look.head);
    // The pouches join the same path so that one part call paints head and cheeks together. They
    // reach x = 0.6 + 0.46 = 1.06, beyond a round head's edge of about 0.93 at that height.
    if (f.has(Feature::Pouches)) {
        ellipsePath(cr, -0.6, 0.35, 0.46, 0.42);
        ellipsePath(cr, 0.6, 0.35, 0.46, 0.42);
    }
}

} // namespace

// Headwear goes first here, so the back hair covers the rear hat pieces.
void paintHeadBack(const Figure& f) {
    HeadFrame frame(f);
    paintHeadwearBack(f);
    paintHairBack(f);
}

void paintHead(const Figure& f) {
    HeadFrame frame(f);
    earsBehind(f);
    f.part([&](cairo_t* cr) { headFillPath(cr, f); }, f.look.skin, 0.15, 0.06);
    if (f.has(Feature::Pouches)) {
        // Hamster cheeks: pale, full pouches that widen the face.
        for (int s = -1; s <= 1; s += 2) {
            // The pale patch ends at x = 0.56 + 0.42 = 0.98, inside the pouch's 1.06, which leaves
            // a rim of skin colour around it.
            fillFlat(
                f.cr, [&](cairo_t* cr) { ellipsePath(cr, s * 0.56, 0.4, 0.42, 0.36); }, f.look.skin2);
        }
    }
    // After the head fill so the ears overlap it, and before the face so that no feature is hidden
    // by them.
    floppyEars(f);
    if (f.look.body == Body::Ball) {
        // A round creature's pale tummy doubles as its face.
        fillFlat(
            f.cr, [&](cairo_t* cr) { ellipsePath(cr, 0, 0.42, 0.64, 0.44); }, f.look.skin2, 0.9);
    }
    paintFace(f);
}

// The reverse of paintHeadBack: hair first, then headwear, so hats and glasses lie over the
// fringe.
void paintHeadFront(const Figure& f) {
    HeadFrame frame(f);
    paintHairFront(f);
    paintHeadwearFront(f);
}

} // namespace assetgen::cast
