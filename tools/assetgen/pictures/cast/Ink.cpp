/*
 * Draws parts with cairo in layers: outline, base colour, shadow band, highlight band. A caller
 * hands over a path function, often built from the path builders below, and the painters run it on
 * an emptied path. The builders only append subpaths, so several can be combined into one part
 * before it is filled. Widths given in device pixels are converted through the transformation in
 * force, while shapes are in user units.
 */
#include "tools/assetgen/pictures/cast/Ink.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::cast {

namespace {

// Unit vector from a part towards the light: top left, mostly from above.
constexpr double kLightX = -0.5;
// Negative y points up, as cairo's y axis runs down the screen. The pair has length 1 (0.25 +
// 0.75), so a shift multiplied by it keeps its full distance.
constexpr double kLightY = -0.866;

// The device pixel width as a user-space length at the current transformation.
double userWidth(cairo_t* cr, double devicePixels) {
    // Only a horizontal device vector is measured. At a uniform scale of 2, 3 device pixels become
    // 1.5 user units; under uneven scaling the result holds for that one direction.
    double dx = devicePixels;
    double dy = 0.0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

// Paints the band of the path that a copy moved by (dx, dy) does not cover.
void paintBand(cairo_t* cr, cairo_path_t* path, double dx, double dy, Rgb colour) {
    // The group isolates the erasing below: without it, DEST_OUT would also cut into the picture
    // already painted underneath.
    cairo_push_group(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    setColour(cr, colour);
    cairo_fill(cr);
    // From here a fill erases what it covers, and only its alpha counts. Popping the group brings
    // back the operator that was set before the push.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    // Path points are fixed in device space when appended, so the copy stays shifted after the
    // restore.
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_append_path(cr, path);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    // Filling the shape instead of painting keeps the drawing's extents finite (pictures are
    // measured on unbounded recording surfaces); the band lies inside the shape anyway.
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_fill(cr);
}

} // namespace

// Scales towards black: at 0.18 a component of 0.5 becomes 0.41.
Rgb darker(Rgb c, double amount) {
    const double k = 1.0 - amount;
    return {c.r * k, c.g * k, c.b * k};
}

Rgb lighter(Rgb c, double amount) {
    return mix(c, kWhite, amount);
}

// t is not clamped, so values outside 0..1 extrapolate and may leave the colour range.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    if (alpha >= 1.0) {
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
    } else {
        cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    }
}

void paint(cairo_t* cr, const PathFn& path, Rgb base, const Ink& ink) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    path(cr);
    // Stroking and filling both consume the current path, so a copy is kept for the base fill and
    // the bands.
    cairo_path_t* shape = cairo_copy_path(cr);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // A part 40 wide and 100 high has thickness 40: the default shadow shift is 6.4 and the
    // highlight shift 2.8, unless the cap is lower.
    const double size = ink.size > 0.0 ? ink.size : std::min(x1 - x0, y1 - y0);
    const double cap = userWidth(cr, ink.maxBand);

    // The outline sits under the colour: only its outer half shows, so the inner edges of
    // overlapping subpaths vanish under the fill.
    if (ink.outline > 0.0) {
        // A stroke is centred on its path, so the width is doubled to leave the requested width
        // outside the fill.
        cairo_set_line_width(cr, 2.0 * userWidth(cr, ink.outline));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, kOutline);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, shape);
    setColour(cr, base);
    cairo_fill(cr);

    if (ink.shadow > 0.0) {
        const double d = std::min(size * ink.shadow, cap);
        // Moving the copy towards the light uncovers the lower right edge; the highlight moves it
        // the opposite way. The highlight is painted later and wins where both bands meet.
        paintBand(cr, shape, kLightX * d, kLightY * d, darker(base));
    }
    if (ink.highlight > 0.0) {
        const double h = std::min(size * ink.highlight, cap);
        paintBand(cr, shape, -kLightX * h, -kLightY * h, lighter(base));
    }
    // The copied path belongs to this function and must be freed after the last band.
    cairo_path_destroy(shape);
    cairo_restore(cr);
}

// All subpaths go into a single fill, so a translucent colour does not build up where they
// overlap.
void fillFlat(cairo_t* cr, const PathFn& path, Rgb colour, double alpha) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    path(cr);
    setColour(cr, colour, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void strokeLine(cairo_t* cr, const PathFn& path, Rgb colour, double devicePixels) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    // Converted after the path function has run, so that function must leave the transformation as
    // it found it.
    cairo_set_line_width(cr, userWidth(cr, devicePixels));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, colour);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws a unit circle under a scaled transformation, which stretches the round gradient into an
// ellipse along with the shape. Both radii must be nonzero, or the matrix cannot be inverted.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 0, 0, 0, 0.25);
    cairo_pattern_add_color_stop_rgba(glow, 0.55, 0, 0, 0, 0.22);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 0, 0, 0, 0.0);
    cairo_set_source(cr, glow);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this releases the one from creation.
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

// The scale is undone before returning, so a later stroke keeps an even width. The new subpath
// prevents a line from the previous point to the arc's start.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    const double pi = std::numbers::pi;
    // Limits the radius so that opposite corners cannot overlap: a 20 by 10 box asked for 8 gets
    // 5, which makes its short ends half circles.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

// Two half circles face away from each other along the axis; cairo joins the arcs with the
// straight sides. If both ends coincide, the angle is 0 and the result is a circle.
void capsulePath(cairo_t* cr, double x0, double y0, double x1, double y1, double radius) {
    const double pi = std::numbers::pi;
    const double a = std::atan2(y1 - y0, x1 - x0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1, y1, radius, a - pi / 2, a + pi / 2);
    cairo_arc(cr, x0, y0, radius, a + pi / 2, a + 3 * pi / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double r, double inner, int points) {
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        // Starts at the top and alternates outer and inner corners: five points give ten corners,
        // 36 degrees apart.
        const double a = -pi / 2 + i * pi / points;
        const double rr = (i % 2 == 0) ? r : r * inner;
        if (i == 0) {
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        } else {
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void ringPath(cairo_t* cr, double cx, double cy, double rx, double ry, double width) {
    const double pi = std::numbers::pi;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1 + width / 2, 0, 2 * pi);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The inner circle turns the other way, so the winding numbers cancel and leave a hole. Width
    // 0.2 gives radii 0.9 and 1.1 times rx and ry; it must stay below 2 for the inner radius to be
    // positive.
    cairo_arc_negative(cr, 0, 0, 1 - width / 2, 2 * pi, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void tubePath(cairo_t* cr, double p0x, double p0y, double c1x, double c1y, double c2x, double c2y, double p1x,
              double p1y, double r0, double r1) {
    constexpr int kSteps = 24;
    auto at = [&](double t, double a, double b, double c, double d) {
        const double u = 1 - t;
        return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
    };
    double px = p0x;
    double py = p0y;
    for (int i = 1; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double x = at(t, p0x, c1x, c2x, p1x);
        const double y = at(t, p0y, c1y, c2y, p1y);
        // Each capsule has one radius, taken at its far end, and shares a round joint with the
        // next. Going from 24 to 0, the first has radius 23 and the last 0.
        capsulePath(cr, px, py, x, y, r0 + (r1 - r0) * t);
        px = x;
        py = y;
    }
}

void blobPath(cairo_t* cr, const double* xy, int count) {
    // Wraps indices around the closed curve. The second modulo is needed because -1 % 5 is -1 in
    // C++; this turns it into 4. The count must be positive.
    auto px = [&](int i) { return xy[2 * (((i % count) + count) % count)]; };
    auto py = [&](int i) { return xy[2 * (((i % count) + count) % count) + 1]; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, px(0), py(0));
    for (int i = 0; i < count; ++i) {
        // Catmull-Rom tangents as Bézier handles: a sixth of the distance between a point's two
        // neighbours, so adjoining segments share a direction and the curve passes through each
        // point.
        const double c1x = px(i) + (px(i + 1) - px(i - 1)) / 6.0;
        const double c1y = py(i) + (py(i + 1) - py(i - 1)) / 6.0;
        const double c2x = px(i + 1) - (px(i + 2) - px(i)) / 6.0;
        const double c2y = py(i + 1) - (py(i + 2) - py(i)) / 6.0;
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, px(i + 1), py(i + 1));
    }
    cairo_close_path(cr);
}

} // namespace assetgen::cast
