/*
 * Draws small icons as stickers: shapes in the caller's colour with a dark edge and dark inner
 * details. An icon is described as a list of parts in unit coordinates centred on the origin,
 * built afresh on each call from a few path helpers and some shared figures such as the person,
 * the die and the speaker. The sticker painter then moves and scales the context and paints that
 * list in three passes, so the kind of a part, more than its place in the list, decides what
 * covers what. Die pips can also be drawn alone, straight in the caller's coordinates and without
 * an edge.
 */
#include "Icons.hpp"

#include "TextArt.hpp"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// One part of a sticker, in unit coordinates (the icon spans −0.5..0.5 on both axes).
struct Part {
    // Fill and Stroke take the caller's colour and get the dark edge; InkFill and InkStroke are
    // painted in the outline colour, get no edge and lie above all coloured parts.
    enum Kind { Fill, Stroke, InkFill, InkStroke } kind;
    // Called once per pass that needs it, so twice for Fill and Stroke; it must add the same path
    // each time.
    PathFn path;
    double width = 0; // stroke width in units (strokes only)
};

Part fill(PathFn p) {
    return {Part::Fill, std::move(p), 0};
}
Part stroke(PathFn p, double w) {
    return {Part::Stroke, std::move(p), w};
}
Part inkFill(PathFn p) {
    return {Part::InkFill, std::move(p), 0};
}
Part inkStroke(PathFn p, double w) {
    return {Part::InkStroke, std::move(p), w};
}

// An open line through the points, which are copied into the closure because it runs after the
// caller's list is gone. There must be at least one point, since the first is read unchecked.
PathFn line(std::vector<Point> pts) {
    return [pts](cairo_t* cr) {
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) {
            cairo_line_to(cr, pts[i].x, pts[i].y);
        }
    };
}

PathFn poly(std::vector<Point> pts, double r) {
    return [pts, r](cairo_t* cr) { pathRoundedPolygon(cr, pts, r); };
}

PathFn rrect(double x, double y, double w, double h, double r) {
    return [=](cairo_t* cr) { pathRoundedRect(cr, x, y, w, h, r); };
}

PathFn circle(double cx, double cy, double r) {
    return [=](cairo_t* cr) { pathCircle(cr, cx, cy, r); };
}

// Angles are in degrees and, with y running down, grow clockwise on screen: 0 is right, 90 is
// down, 270 is up. The new sub-path keeps cairo from joining the arc to an earlier point.
PathFn arc(double cx, double cy, double r, double a0, double a1) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, a0 * M_PI / 180, a1 * M_PI / 180);
    };
}

// The width is in the units of the current scale. Round caps matter for the edge: the wider dark
// stroke then also reaches past the ends of the coloured one, where flat caps would stop both at
// the same place.
void strokeUnits(cairo_t* cr, const PathFn& p, double width, Rgb c) {
    cairo_new_path(cr);
    p(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Each pass runs over the whole list before the next begins. If every part were finished in turn,
// the dark edge of a later part would cut into the colour of an earlier one; this way touching
// parts, like a trophy's cup, stem and base, fuse into one silhouette.
void drawSticker(cairo_t* cr, const std::vector<Part>& parts, double cx, double cy, double size, Rgb color,
                 double edge) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    // The edge is given in the caller's units but drawn under the scale, so it is divided back;
    // size must not be zero. With size 24 and edge 2, e is about 0.083 units, which is 2 again
    // once scaled.
    const double e = edge / size;
    // The dark edge first, under every white part, then the white, then the dark details on top.
    for (const Part& p : parts) {
        if (p.kind == Part::Fill) {
            cairo_new_path(cr);
            p.path(cr);
            setColor(cr, pal::kOutline);
            cairo_fill_preserve(cr);
            // The stroke is centred on the contour and the colour later hides its inner half, so a
            // width of 2e leaves e visible.
            cairo_set_line_width(cr, 2 * e);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        } else if (p.kind == Part::Stroke) {
            strokeUnits(cr, p.path, p.width + 2 * e, pal::kOutline);
        }
    }
    for (const Part& p : parts) {
        if (p.kind == Part::Fill) {
            cairo_new_path(cr);
            p.path(cr);
            setColor(cr, color);
            cairo_fill(cr);
        } else if (p.kind == Part::Stroke) {
            strokeUnits(cr, p.path, p.width, color);
        }
    }
    for (const Part& p : parts) {
        if (p.kind == Part::InkFill) {
            cairo_new_path(cr);
            p.path(cr);
            setColor(cr, pal::kOutline);
            cairo_fill(cr);
        } else if (p.kind == Part::InkStroke) {
            strokeUnits(cr, p.path, p.width, pal::kOutline);
        }
    }
    cairo_restore(cr);
}

std::vector<Part> personParts(double dx, double dy, double s) {
    return {fill(circle(dx, dy - 0.17 * s, 0.155 * s)), fill([=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, dx, dy + 0.32 * s, 0.29 * s, M_PI, 2 * M_PI);
                cairo_close_path(cr);
            })};
}

std::vector<Part> dieParts(double cx, double cy, double side, int value, double angle) {
    std::vector<Part> parts;
    // The rotation is undone before the shape is painted, but the path keeps it: cairo's save and
    // restore do not cover the current path, and its points are transformed as they are added.
    parts.push_back(fill([=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle * M_PI / 180);
        pathRoundedRect(cr, -side / 2, -side / 2, side, side, side * 0.2);
        cairo_restore(cr);
    }));
    // Centre and angle must match those of the body above, or the pips slide off the tilted face.
    parts.push_back(inkFill([=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle * M_PI / 180);
        const double pos[3] = {-side * 0.26, 0, side * 0.26};
        const double r = side * 0.095;
        auto pip = [&](int i, int j) { pathCircle(cr, pos[i], pos[j], r); };
        // The conditions add up to the value: 5 takes the centre and both diagonals (1 + 2 + 2), 6
        // takes both diagonals and the middle of the left and right sides (2 + 2 + 2). Values are
        // expected in 1..6.
        if (value % 2 == 1) {
            pip(1, 1);
        }
        if (value >= 2) {
            pip(0, 0);
            pip(2, 2);
        }
        if (value >= 4) {
            pip(2, 0);
            pip(0, 2);
        }
        if (value == 6) {
            pip(0, 1);
            pip(2, 1);
        }
        cairo_restore(cr);
    }));
    return parts;
}

// The shape ends at x = 0.02, so the right half stays free for the waves or the cross.
std::vector<Part> speakerParts() {
    return {fill(poly(
        {{-0.36, -0.12}, {-0.18, -0.12}, {0.02, -0.3}, {0.02, 0.3}, {-0.18, 0.12}, {-0.36, 0.12}}, 0.04))};
}

std::vector<Part> partsOf(Icon icon) {
    switch (icon) {
    case Icon::Close:
        return {stroke(line({{-0.27, -0.27}, {0.27, 0.27}}), 0.17),
                stroke(line({{0.27, -0.27}, {-0.27, 0.27}}), 0.17)};
    case Icon::Back:
        return {fill(poly({{-0.37, 0},
                           {-0.03, -0.31},
                           {-0.03, -0.12},
                           {0.34, -0.12},
                           {0.34, 0.12},
                           {-0.03, 0.12},
                           {-0.03, 0.31}},
                          0.05))};
    // The Back arrow with every x negated; change both together to keep them a pair.
    case Icon::Next:
        return {fill(poly({{0.37, 0},
                           {0.03, -0.31},
                           {0.03, -0.12},
                           {-0.34, -0.12},
                           {-0.34, 0.12},
                           {0.03, 0.12},
                           {0.03, 0.31}},
                          0.05))};
    case Icon::Check:
        return {stroke(line({{-0.3, 0.0}, {-0.09, 0.22}, {0.31, -0.24}}), 0.17)};
    case Icon::Pause:
        return {fill(rrect(-0.25, -0.29, 0.18, 0.58, 0.05)), fill(rrect(0.07, -0.29, 0.18, 0.58, 0.05))};
    case Icon::Question:
        return {fill(textInBox("?", Font::Rounded, 100, 0, 0.02, 0.6, 0.72))};
    case Icon::Gear: {
        std::vector<Point> pts;
        for (int i = 0; i < 32; ++i) {
            // Eight teeth: each tooth is four points (two on the outer circle, two on the inner).
            const int k = i % 4;
            // The integer division i / 4 picks the tooth, and −90 puts the first one at the top.
            // For i = 5 the tooth is 1 and k is 1, so the angle is 45 − 8 − 90 = −53 degrees, on
            // the outer circle.
            const double a = (i / 4 * 45.0 +
                              (k == 0   ? -13
                               : k == 1 ? -8
                               : k == 2 ? 8
                                        : 13) -
                              90) *
                             M_PI / 180;
            const double r = (k == 1 || k == 2) ? 0.38 : 0.29;
            pts.push_back({r * std::cos(a), r * std::sin(a)});
        }
        // The hub is a dark disc painted on top, not an opening in the wheel.
        return {fill(poly(pts, 0.02)), inkFill(circle(0, 0, 0.11))};
    }
    case Icon::Person:
        return personParts(0, 0, 1.0);
    case Icon::AddUser: {
        auto parts = personParts(-0.1, 0.02, 0.9);
        parts.push_back(stroke(line({{0.27, -0.2}, {0.27, 0.12}}), 0.12));
        parts.push_back(stroke(line({{0.11, -0.04}, {0.43, -0.04}}), 0.12));
        return parts;
    }
    case Icon::Power:
        // The ring leaves out 235 to 305 degrees, a gap centred on the top (270), and the bar
        // passes through it.
        return {stroke(arc(0, 0.03, 0.27, -55, 235), 0.13), stroke(line({{0, -0.36}, {0, -0.04}}), 0.13)};
    case Icon::Home:
        return {fill(poly({{0, -0.37},
                           {0.38, -0.02},
                           {0.27, -0.02},
                           {0.27, 0.33},
                           {-0.27, 0.33},
                           {-0.27, -0.02},
                           {-0.38, -0.02}},
                          0.04)),
                inkFill(rrect(-0.08, 0.1, 0.16, 0.23, 0.04))};
    case Icon::Replay:
        // A clockwise arc with the gap at the upper right; the head at the top points onwards.
        return {stroke(arc(0, 0.03, 0.26, -25, 258), 0.13),
                fill(poly({{0.17, -0.23}, {-0.04, -0.4}, {-0.04, -0.06}}, 0.03))};
    case Icon::SoundOn: {
        auto parts = speakerParts();
        parts.push_back(stroke(arc(0.02, 0, 0.17, -45, 45), 0.08));
        parts.push_back(stroke(arc(0.02, 0, 0.31, -45, 45), 0.08));
        return parts;
    }
    case Icon::SoundOff: {
        auto parts = speakerParts();
        parts.push_back(stroke(line({{0.14, -0.13}, {0.38, 0.13}}), 0.1));
        parts.push_back(stroke(line({{0.38, -0.13}, {0.14, 0.13}}), 0.1));
        return parts;
    }
    case Icon::Plus:
        return {stroke(line({{0, -0.3}, {0, 0.3}}), 0.18), stroke(line({{-0.3, 0}, {0.3, 0}}), 0.18)};
    case Icon::Pencil:
        // The pencil is laid out along the x axis with its tip at −0.4; the turn by −45 degrees
        // brings the tip to the lower left. The dark bands below need the same turn to stay on the
        // body.
        return {fill([](cairo_t* cr) {
                    cairo_save(cr);
                    cairo_rotate(cr, -45 * M_PI / 180);
                    pathRoundedPolygon(
                        cr, {{-0.4, 0}, {-0.22, -0.11}, {0.34, -0.11}, {0.34, 0.11}, {-0.22, 0.11}}, 0.03);
                    cairo_restore(cr);
                }),
                inkStroke(
                    [](cairo_t* cr) {
                        cairo_save(cr);
                        cairo_rotate(cr, -45 * M_PI / 180);
                        cairo_move_to(cr, -0.22, -0.11);
                        cairo_line_to(cr, -0.22, 0.11);
                        cairo_move_to(cr, 0.2, -0.11);
                        cairo_line_to(cr, 0.2, 0.11);
                        cairo_restore(cr);
                    },
                    0.04)};
    case Icon::Trash:
        // The handle overlaps the lid and fuses with it, while the 0.04 between lid and bin is
        // left for the dark edge.
        return {fill(rrect(-0.3, -0.27, 0.6, 0.1, 0.03)), fill(rrect(-0.1, -0.36, 0.2, 0.12, 0.04)),
                fill(poly({{-0.24, -0.13}, {0.24, -0.13}, {0.19, 0.36}, {-0.19, 0.36}}, 0.04)),
                inkStroke(line({{-0.08, -0.04}, {-0.07, 0.26}}), 0.045),
                inkStroke(line({{0.08, -0.04}, {0.07, 0.26}}), 0.045)};
    case Icon::Play:
        // The box of the triangle sits right of the centre on purpose of balance: its centre of
        // mass is at x = −0.02, close to the middle.
        return {fill(poly({{-0.2, -0.33}, {0.34, 0}, {-0.2, 0.33}}, 0.07))};
    case Icon::Turn: {
        auto parts = dieParts(-0.1, 0, 0.5, 5, -10);
        parts.push_back(stroke(line({{0.24, -0.16}, {0.38, 0}, {0.24, 0.16}}), 0.1));
        return parts;
    }
    case Icon::Trophy:
        return {stroke(arc(-0.2, -0.12, 0.12, 90, 270), 0.07),
                stroke(arc(0.2, -0.12, 0.12, -90, 90), 0.07),
                fill([](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    cairo_move_to(cr, -0.24, -0.3);
                    cairo_line_to(cr, 0.24, -0.3);
                    cairo_curve_to(cr, 0.24, 0.02, 0.12, 0.1, 0, 0.1);
                    cairo_curve_to(cr, -0.12, 0.1, -0.24, 0.02, -0.24, -0.3);
                    cairo_close_path(cr);
                }),
                fill(rrect(-0.05, 0.05, 0.1, 0.18, 0.02)),
                fill(rrect(-0.2, 0.2, 0.4, 0.12, 0.04)),
                inkFill([](cairo_t* cr) { pathStar(cr, 0, -0.13, 0.1, 0.045, 5, 0.01); })};
    case Icon::Games: {
        // The pips of both dice are ink, so they are painted after both bodies, even where the
        // dice overlap.
        auto parts = dieParts(-0.14, 0.08, 0.42, 3, -12);
        auto more = dieParts(0.16, -0.1, 0.4, 5, 14);
        parts.insert(parts.end(), more.begin(), more.end());
        return parts;
    }
    case Icon::Tiles: {
        std::vector<Part> parts;
        for (int i = 0; i < 3; ++i) {
            // The diamonds climb to the right, from (−0.28, 0.12) through the centre to (0.28,
            // −0.12).
            const double x = -0.28 + i * 0.28;
            const double y = 0.12 - i * 0.12;
            parts.push_back(fill(poly({{x, y - 0.1}, {x + 0.17, y}, {x, y + 0.1}, {x - 0.17, y}}, 0.02)));
        }
        return parts;
    }
    }
    // An icon without a case above gives an empty list, for which nothing is drawn.
    return {};
}

} // namespace

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, Rgb fill, double edge) {
    drawSticker(cr, partsOf(icon), cx, cy, size, fill, edge);
}

// Here x and y are the upper left corner of the face, not its centre. The value is split as in the
// sticker die, but 2 and 3 use the other diagonal, from upper right to lower left.
void drawPips(cairo_t* cr, int value, double x, double y, double side, Rgb color) {
    const double pos[3] = {x + side * 0.24, x + side * 0.5, x + side * 0.76};
    const double posY[3] = {y + side * 0.24, y + side * 0.5, y + side * 0.76};
    const double r = side * 0.095;
    cairo_save(cr);
    // Drops any path the caller has begun, which would otherwise be filled with the pips; the
    // restore at the end does not bring it back.
    cairo_new_path(cr);
    auto pip = [&](int i, int j) { pathCircle(cr, pos[i], posY[j], r); };
    if (value % 2 == 1) {
        pip(1, 1);
    }
    if (value >= 2) {
        pip(2, 0);
        pip(0, 2);
    }
    if (value >= 4) {
        pip(0, 0);
        pip(2, 2);
    }
    if (value == 6) {
        pip(0, 1);
        pip(2, 1);
    }
    setColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace assetgen
