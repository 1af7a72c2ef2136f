/*
 * Builds and paints vector shapes with cairo: the path functions append an outline to the current
 * path, and the painting functions fill, outline, shade or shadow it. Shapes travel as PathFn
 * callbacks because cairo's fill and stroke consume the path, so drawShaded and dropShadow run the
 * callback again for further layers, the latter on a second context. A callback must therefore
 * give the same shape on whatever context it is handed. Star fields take their places and sizes
 * from a seeded Rng, so equal arguments repeat the same picture.
 */
#include "Canvas.hpp"

#include "Blur.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

double cornerRadius(double w, double h) {
    return 0.12 * std::min(w, h);
}

void pathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so an oversized one gives a pill: 540 × 64
    // allows at most 32.
    r = std::clamp(r, 0.0, std::min(w, h) / 2.0);
    const double pi = M_PI;
    cairo_new_sub_path(cr);
    // Each arc is joined to the one before by a straight line that cairo adds itself, which forms
    // the sides.
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void pathCircle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// Scales a unit circle, so neither radius may be zero: cairo rejects a singular matrix. The matrix
// is restored before anything is stroked, which keeps the pen width even all round.
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    pathCircle(cr, 0, 0, 1);
    cairo_restore(cr);
}

void pathRoundedPolygon(cairo_t* cr, const std::vector<Point>& pts, double r) {
    // Fewer than three points add nothing to the path. Neighbouring points must differ, because
    // the edge lengths are divisors below.
    const size_t n = pts.size();
    if (n < 3) {
        return;
    }
    // Each corner becomes a cubic curve between the two points at distance t from the vertex
    // along its edges; 0.55 places the control points as for a quarter circle.
    auto cornerPoints = [&](size_t i, Point& a, Point& b) {
        const Point& v = pts[i];
        const Point& p = pts[(i + n - 1) % n];
        const Point& q = pts[(i + 1) % n];
        const double lp = std::hypot(p.x - v.x, p.y - v.y);
        const double lq = std::hypot(q.x - v.x, q.y - v.y);
        // Stopping at half of either edge keeps neighbouring curves from overlapping: with r = 6
        // and edges of 8 and 20, t is 4.
        const double t = std::min({r, lp / 2.0, lq / 2.0});
        a = {v.x + (p.x - v.x) / lp * t, v.y + (p.y - v.y) / lp * t};
        b = {v.x + (q.x - v.x) / lq * t, v.y + (q.y - v.y) / lq * t};
    };
    Point a;
    Point b;
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        cornerPoints(i, a, b);
        const Point& v = pts[i];
        if (i == 0) {
            cairo_move_to(cr, a.x, a.y);
        } else {
            cairo_line_to(cr, a.x, a.y);
        }
        const double k = 0.55;
        cairo_curve_to(cr, a.x + (v.x - a.x) * k, a.y + (v.y - a.y) * k, b.x + (v.x - b.x) * k,
                       b.y + (v.y - b.y) * k, b.x, b.y);
    }
    // Closing draws the last edge, from the end of the final curve back to the start of the first.
    cairo_close_path(cr);
}

void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double r,
              double rotationDeg) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at half the tip spacing, so five points step by 36 degrees.
        // The first tip lies at rotationDeg; 0 points right and, as y grows downwards, -90 points
        // up.
        const double a = (rotationDeg + 180.0 * i / points) * M_PI / 180.0;
        const double rad = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + rad * std::cos(a), cy + rad * std::sin(a)});
    }
    pathRoundedPolygon(cr, pts, r);
}

// Drops any path left pending, and leaves the colour set as the context's source afterwards.
void fillPath(cairo_t* cr, const PathFn& path, Rgb c, double alpha) {
    cairo_new_path(cr);
    path(cr);
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

// The stroke is centred on the path, so half its width covers the inside of the shape. A width of
// zero or less draws nothing.
void strokeOutline(cairo_t* cr, const PathFn& path, double width, Rgb c, double alpha) {
    if (width <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void fillVertical(cairo_t* cr, const PathFn& path, double y0, Rgb top, double y1, Rgb bottom, double alpha) {
    // Above y0 and below y1 the end colours simply continue, as cairo pads gradients by default.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_new_path(cr);
    path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

namespace {

// Paints the shape in `c` minus the same shape moved by (dx, dy): a crescent along one side.
void crescent(cairo_t* cr, const PathFn& path, Rgb c, double dx, double dy) {
    // The group keeps the CLEAR below from erasing the picture underneath; popping it also
    // restores the operator.
    cairo_push_group(cr);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, c);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    path(cr);
    cairo_restore(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

} // namespace

void drawShaded(cairo_t* cr, const PathFn& path, const Tones& tones, const Look& look) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    // Must be measured before the fill, which consumes the path.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    const double shorter = std::min(x2 - x1, y2 - y1);
    // A negative value picks a default from the shorter side, and zero leaves the layer out: a 100
    // × 40 shape gets a shade of 3.6 and a shine of 2.
    const double shade = look.shade < 0 ? 0.09 * shorter : look.shade;
    const double shine = look.shine < 0 ? 0.05 * shorter : look.shine;
    setColor(cr, tones.base);
    cairo_fill(cr);
    if (shade > 0) {
        // Moving the cut-out up and left leaves the shadow along the lower right; the shine moves
        // the other way and stays at the upper left.
        crescent(cr, path, tones.shadow, -shade, -shade);
    }
    if (shine > 0) {
        crescent(cr, path, tones.highlight, shine, shine);
    }
    // Drawn last so that the line covers the outer rims of both crescents.
    strokeOutline(cr, path, look.outline);
    cairo_restore(cr);
}

void dropShadow(cairo_t* cr, const PathFn& path, double dx, double dy, double blur, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    // Work in device pixels: the mask is as big as the shape's device box plus the blur.
    double corners[4][2] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
    double dx1 = 1e9;
    double dy1 = 1e9;
    double dx2 = -1e9;
    double dy2 = -1e9;
    // All four corners are converted because under a rotation any of them can become the extreme
    // one.
    for (auto& c : corners) {
        cairo_user_to_device(cr, &c[0], &c[1]);
        dx1 = std::min(dx1, c[0]);
        dy1 = std::min(dy1, c[1]);
        dx2 = std::max(dx2, c[0]);
        dy2 = std::max(dy2, c[1]);
    }
    double ox = dx;
    double oy = dy;
    cairo_user_to_device_distance(cr, &ox, &oy);
    double bx = blur;
    double by = 0;
    cairo_user_to_device_distance(cr, &bx, &by);
    const double deviceBlur = std::hypot(bx, by);
    // Leaves room for the blur to spread: a blur of 10 runs three passes of half width 5, reaching
    // 15 pixels, and the pad is 17.
    const int pad = static_cast<int>(std::ceil(deviceBlur * 1.5)) + 2;
    const int left = static_cast<int>(std::floor(dx1)) - pad;
    const int top = static_cast<int>(std::floor(dy1)) - pad;
    const int mw = static_cast<int>(std::ceil(dx2)) + pad - left;
    const int mh = static_cast<int>(std::ceil(dy2)) + pad - top;
    if (mw <= 0 || mh <= 0) {
        cairo_restore(cr);
        return;
    }
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, mw, mh);
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    // The translation comes first so that it acts last: points go through the caller's matrix to
    // device pixels, then shift into the mask.
    cairo_translate(m, -left, -top);
    cairo_transform(m, &ctm);
    path(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    blurSurface(mask, deviceBlur);
    // The mask is already in device pixels, so the caller's matrix must not apply again. The
    // offset was converted to match.
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_mask_surface(cr, mask, left + ox, top + oy);
    cairo_surface_destroy(mask);
    cairo_restore(cr);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The gradient is set under this scale, so its fade follows the ellipse. Neither radius may be
    // zero.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 0, 0, 0, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    pathCircle(cr, 0, 0, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void radialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    // A low middle stop gives a bright core with a wide faint halo: alpha 0.8 has dropped to 0.36
    // at 35 % of the radius.
    cairo_pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    pathCircle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    radialGlow(cr, cx, cy, r * 0.9, c, alpha * 0.5);
    cairo_save(cr);
    cairo_new_path(cr);
    pathStar(cr, cx, cy, r, r * 0.18, 4, r * 0.05);
    setColor(cr, c, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A SplitMix64 step: the state advances by a fixed amount and the result is a scrambled copy of
// it, so any seed works, zero included.
std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double Rng::uniform(double lo, double hi) {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so u is at
    // least 0 and below 1.
    const double u = static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
    return lo + (hi - lo) * u;
}

// Both ends are included, and hi must not be below lo: range(1, 6) has a span of 6 and adds a
// remainder of 0 to 5.
int Rng::range(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(hi - lo + 1);
    return lo + static_cast<int>(next() % span);
}

void starField(cairo_t* cr, double w, double h, int count, std::uint64_t seed, double maxRadius) {
    Rng rng(seed);
    cairo_save(cr);
    for (int i = 0; i < count; ++i) {
        // Named locals fix the order of the draws. Every branch takes one more value, five per
        // star, so raising count keeps the earlier stars where they were.
        const double x = rng.uniform(0, w);
        const double y = rng.uniform(0, h);
        const double kind = rng.uniform(0, 1);
        const double a = rng.uniform(0.45, 1.0);
        // About 3 % become sparkles, the next 9 % glowing dots and the rest plain dots.
        if (kind < 0.03) {
            sparkle(cr, x, y, rng.uniform(4, 9) * maxRadius / 1.6, pal::kStar, a);
        } else if (kind < 0.12) {
            const double r = rng.uniform(0.8, 1.0) * maxRadius;
            radialGlow(cr, x, y, r * 4, pal::kStar, a * 0.35);
            cairo_new_path(cr);
            pathCircle(cr, x, y, r);
            setColor(cr, pal::kStar, a);
            cairo_fill(cr);
        } else {
            cairo_new_path(cr);
            pathCircle(cr, x, y, rng.uniform(0.35, 0.8) * maxRadius);
            setColor(cr, pal::kStar, a * 0.85);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

} // namespace assetgen
