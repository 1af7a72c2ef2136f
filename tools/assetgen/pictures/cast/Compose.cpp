#include "tools/assetgen/pictures/cast/Compose.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace assetgen::cast {

namespace {

constexpr double kPi = std::numbers::pi;
// Figures are measured ten times larger than their unit size so that the outline's width is a
// negligible part of the measure.
constexpr double kMeasureHeight = 1000.0;

// The distance from (cx, cy) to the farthest pixel the drawing covers, drawn in a w × h picture.
double drawnReach(int w, int h, double cx, double cy, const std::function<void(cairo_t*)>& drawing) {
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* pc = cairo_create(probe);
    drawing(pc);
    cairo_destroy(pc);
    cairo_surface_flush(probe);
    const unsigned char* px = cairo_image_surface_get_data(probe);
    const int stride = cairo_image_surface_get_stride(probe);
    double reach = 0.0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(px + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) != 0) {
                reach = std::max(reach, std::hypot(x + 0.5 - cx, y + 0.5 - cy));
            }
        }
    }
    cairo_surface_destroy(probe);
    return reach;
}

} // namespace

double outlineFor(double height) {
    return std::clamp(height / 95.0, 2.0, 3.0);
}

Box figureExtents(const Look& look, const RigPose& pose, View view, double cut) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    if (cut < 1e8) {
        cairo_rectangle(cr, -1e5, -1e5, 2e5, 1e5 + cut * kMeasureHeight / 100.0);
        cairo_clip(cr);
    }
    drawFigure(cr, look, pose, 0, 0, kMeasureHeight, 3.0, view);
    cairo_destroy(cr);
    double x = 0, y = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
    cairo_surface_destroy(rec);
    const double k = 100.0 / kMeasureHeight;
    return {x * k, y * k, w * k, h * k};
}

double drawFitted(cairo_t* cr, const Look& look, const RigPose& pose, Box box, bool centred, View view,
                  double outlinePx) {
    const Box e = figureExtents(look, pose, view);
    // The extents are measured with a hairline outline; the real one adds its width all round.
    const double first = std::min(box.w / e.w, box.h / e.h);
    const double line = outlinePx > 0.0 ? outlinePx : outlineFor(100 * first);
    const Box inner{box.x + line, box.y + line, box.w - 2 * line, box.h - 2 * line};
    const double k = std::min(inner.w / e.w, inner.h / e.h);
    const double x = inner.x + inner.w / 2 - (e.x + e.w / 2) * k;
    const double y =
        centred ? inner.y + inner.h / 2 - (e.y + e.h / 2) * k : inner.y + inner.h - (e.y + e.h) * k;
    drawFigure(cr, look, pose, x, y, 100 * k, line, view);
    return 100 * k;
}

void drawMedallion(cairo_t* cr, const Look& look, const RigPose& pose, Rgb backdrop, int w, int h,
                   double outlinePx) {
    // The head is measured with a hairline outline; its real outline needs room too.
    const double margin = std::max(3.0, w * 0.025) + outlinePx;
    const double r = w * 0.45;
    const double cx = w / 2.0;
    // The disc's rim: a white ring in a dark outline, as thick as the figure's outline.
    const double rimDark = outlinePx + 4.0;
    const double cy = h - r - rimDark / 2 - std::max(2.0, w * 0.02);

    // Frame the head: as large as the medallion allows, lowered (then shrunk) when a hat or ears
    // would reach over the top edge, narrowed when something sticks out sideways.
    const Box head = figureExtents(look, pose, View::HeadOnly);
    const HeadSpot spot = headSpot(look, pose, 0, 0, 100);
    double s = w * 0.29 / spot.radius;
    const double sideReach = std::max(spot.x - head.x, head.x + head.w - spot.x);
    s = std::min(s, (cx - margin) / sideReach);
    const double above = spot.y - head.y;
    double headY = cy - r * 0.22;
    const double lowest = cy + r * 0.02;
    if (headY - above * s < margin) {
        headY = std::min(lowest, margin + above * s);
        s = std::min(s, (headY - margin) / above);
    }
    const double fx = cx - spot.x * s;
    const double fy = headY - spot.y * s;

    // Backdrop: a soft disc with a few stars.
    auto disc = [&](cairo_t* c) { ellipsePath(c, cx, cy, r, r); };
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    const Rgb inner = lighter(backdrop, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(g, 1, backdrop.r, backdrop.g, backdrop.b);
    cairo_save(cr);
    cairo_new_path(cr);
    disc(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
    const double stars[][3] = {
        {-0.62, -0.28, 0.07}, {0.66, -0.12, 0.055}, {-0.45, 0.5, 0.045}, {0.55, 0.45, 0.06}};
    for (const auto& st : stars) {
        fillFlat(
            cr, [&](cairo_t* c) { starPath(c, cx + st[0] * r, cy + st[1] * r, st[2] * r, 0.38, 4); }, kWhite,
            0.75);
    }
    strokeLine(cr, disc, kOutline, rimDark);
    strokeLine(cr, disc, kWhite, outlinePx);

    // The figure: clipped by the disc below its middle, free above it.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, cy);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, kPi);
    cairo_close_path(cr);
    cairo_clip(cr);
    drawFigure(cr, look, pose, fx, fy, 100 * s, outlinePx, View::NoShadow);
    cairo_restore(cr);
    // The rim's lower half goes over the body, so the bust sits in the medallion.
    auto lowerRim = [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0.02, kPi - 0.02); };
    strokeLine(cr, lowerRim, kOutline, rimDark);
    strokeLine(cr, lowerRim, kWhite, outlinePx);
}

void drawFace(cairo_t* cr, const Look& look, const RigPose& pose, int w, int h, double outlinePx) {
    // Fit the head's box first, then shrink it about the centre until every drawn pixel lies in
    // the circle the picture is inscribed in (the token shows the face in a round well).
    const double margin = 2.0;
    const Box e = figureExtents(look, pose, View::HeadOnly);
    double k = std::min((w - 2 * margin) / e.w, (h - 2 * margin) / e.h);
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    auto draw = [&](cairo_t* c, double scale) {
        drawFigure(c, look, pose, cx - (e.x + e.w / 2) * scale, cy - (e.y + e.h / 2) * scale, 100 * scale,
                   outlinePx, View::HeadOnly);
    };
    // The outline keeps its width while the figure shrinks, so a few rounds may be needed.
    const double allowed = std::min(w, h) / 2.0 - 1.5;
    for (int round = 0; round < 4; ++round) {
        const double reach = drawnReach(w, h, cx, cy, [&](cairo_t* c) { draw(c, k); });
        if (reach <= allowed) {
            break;
        }
        k *= (allowed - outlinePx) / (reach - outlinePx);
    }
    draw(cr, k);
}

void drawRiser(cairo_t* cr, const Look& look, const RigPose& pose, int w, int h) {
    const double margin = 3.0;
    const HeadSpot spot = headSpot(look, pose, 0, 0, 100);
    // Only the upper body shows above the rim: measure down to the waist.
    const double waist = spot.y + spot.radius * 2.3;
    const Box e = figureExtents(look, pose, View::NoShadow, waist);
    // The head fills about three quarters of the width unless raised hands or a hat need room;
    // head and hat keep to the top 72 % of the picture. The hole's front rim hides the window
    // below 105 (of its 135), so the waist must reach at least that far down: then nothing of
    // the legs shows, and what would stick out sideways is cut at the picture's margin.
    double s = (w * 0.37) / spot.radius;
    s = std::min(s, (w - 2 * margin) / e.w);
    s = std::min(s, (h * 0.72) / (spot.y + spot.radius - e.y));
    s = std::max(s, (h * 0.75 - margin) / (waist - e.y));
    const double x = w / 2.0 - (e.x + e.w / 2) * s;
    const double y = margin - e.y * s;
    const double line = outlineFor(100 * s);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, margin, margin, w - 2 * margin, h * 0.6);
    ellipsePath(cr, w / 2.0, h * 0.6, w / 2.0 - margin, h * 0.4 - margin);
    cairo_clip(cr);
    drawFigure(cr, look, pose, x, y, 100 * s, line, View::NoShadow);
    cairo_restore(cr);
}

} // namespace assetgen::cast
