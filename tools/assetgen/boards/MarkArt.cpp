/*
 * Draws the marks that lie on a cell, each built from back to front: shadow, pad or posts, painted
 * detail, then whatever stands upright. The cell's centre is fixed at (32, 48), and the space
 * above it holds poles, flags and the gate's sign. Shapes are passed around as path functions, so
 * one outline can serve for shading, clipping and stroking.
 */
#include "MarkArt.hpp"

#include "Canvas.hpp"
#include "TextArt.hpp"

#include <cmath>
#include <string>

namespace assetgen::boards {

namespace {

constexpr double kCx = 32, kCy = 48; // centre of the cell in a 64 × 64 mark

void pad(cairo_t* cr, double rx, double ry, const Tones& tones) {
    groundShadow(cr, kCx + 1, kCy + 2, rx + 1, ry + 1, 0.3);
    drawShaded(cr, [=](cairo_t* c) { pathEllipse(c, kCx, kCy, rx, ry); }, tones, {1.6, 2.2, 1.4});
}

// A pole rising from (x, y) to (x, top) with a flag drawn by `cloth` at its top.
void pole(cairo_t* cr, double x, double y, double top) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, top);
    setColor(cr, pal::kOutline);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The wide dark stroke keeps its path for the narrow light one, which leaves an outline of
    // (3.2 - 1.4) / 2 = 0.9 on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xE8E4F4));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

// Returns the shape without drawing it; the numbers are captured by value, so the function stays
// usable after this call ends. The straight left edge lies along x, where the pole stands.
PathFn pennant(double x, double top, double w, double h) {
    return [=](cairo_t* c) {
        cairo_move_to(c, x, top);
        cairo_curve_to(c, x + w * 0.4, top - 2, x + w * 0.7, top + 3, x + w, top + h * 0.45);
        cairo_curve_to(c, x + w * 0.6, top + h * 0.7, x + w * 0.3, top + h * 0.9, x, top + h);
        cairo_close_path(c);
    };
}

// Fills the shape with white and lays dark squares over it. The box from (x0, y0) to (x1, y1) must
// cover the shape, since parts beyond the squares stay plain white. For the finish pad, 10 to 56
// in steps of 5 gives ten columns.
void chequer(cairo_t* cr, const PathFn& shape, double x0, double y0, double x1, double y1, double cell) {
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    setColor(cr, pal::kWhite);
    cairo_paint(cr);
    for (int i = 0; x0 + i * cell < x1; ++i) {
        for (int j = 0; y0 + j * cell < y1; ++j) {
            if ((i + j) % 2 == 0) {
                cairo_rectangle(cr, x0 + i * cell, y0 + j * cell, cell, cell);
            }
        }
    }
    setColor(cr, pal::kOutline);
    cairo_fill(cr);
    cairo_restore(cr);
    // Stroked after the restore, because the clip would cut away the outer half of the line.
    strokeOutline(cr, shape, 1.6);
}

} // namespace

void drawNumberMark(cairo_t* cr, int n) {
    pad(cr, 19, 10.5, pal::kPurple);
    cairo_new_path(cr);
    pathEllipse(cr, kCx, kCy, 16.2, 8.4);
    setColor(cr, pal::kRim, 0.9);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    drawText(cr, std::to_string(n), Font::Rounded, 19, kCx, kCy - 1.5, 30, 16, pal::kWhite, 3.0);
}

void drawStartMark(cairo_t* cr) {
    pad(cr, 20, 10.5, pal::kGreen);
    cairo_new_path(cr);
    pathEllipse(cr, kCx, kCy, 13, 6.5);
    setColor(cr, pal::kWhite, 0.85);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // An arrow painted on the pad, pointing the way off it.
    PathFn arrow = [](cairo_t* c) {
        cairo_move_to(c, kCx - 6, kCy - 3);
        cairo_line_to(c, kCx + 7, kCy);
        cairo_line_to(c, kCx - 6, kCy + 3);
        cairo_close_path(c);
    };
    fillPath(cr, arrow, pal::kWhite);
    // The foot at (47, 46) is still on the pad, and the pennant comes after the pole so that its
    // edge covers it.
    pole(cr, 47, 46, 16);
    drawShaded(cr, pennant(47, 16, 14, 11), pal::kGreen, {1.5, 1.5, 1.0});
}

void drawFinishMark(cairo_t* cr) {
    groundShadow(cr, kCx + 1, kCy + 2, 21, 11.5, 0.3);
    chequer(
        cr, [](cairo_t* c) { pathEllipse(c, kCx, kCy, 20, 10.5); }, 10, 36, 56, 62, 5);
    cairo_new_path(cr);
    pathEllipse(cr, kCx, kCy, 20, 10.5);
    setColor(cr, pal::kRim);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    pole(cr, 47, 46, 12);
    chequer(cr, pennant(47, 12, 15, 12), 46, 8, 64, 26, 3.5);
}

void drawBarrierMark(cairo_t* cr, bool acrossSlash) {
    // The gate runs along the other diagonal: "\" across a "/" path and the reverse.
    const double dy = acrossSlash ? 7.0 : -7.0;
    const Point p0{kCx - 15, kCy - dy}, p1{kCx + 15, kCy + dy};
    const double lift = 13;
    groundShadow(cr, kCx + 2, kCy + 2, 17, 7, 0.3);
    for (const Point& p : {p0, p1}) {
        PathFn post = [=](cairo_t* c) { pathRoundedRect(c, p.x - 2.5, p.y - lift - 4, 5, lift + 5, 2); };
        drawShaded(cr, post, tonesOf(hex(0x8C84A8)), {1.4, 1.2, 0.8});
    }
    // The bar, striped red and white, with a round stop sign in its middle.
    const double t = 3.5;
    PathFn bar = [=](cairo_t* c) {
        cairo_move_to(c, p0.x - 2, p0.y - lift - t);
        cairo_line_to(c, p1.x + 2, p1.y - lift - t);
        cairo_line_to(c, p1.x + 2, p1.y - lift + t);
        cairo_line_to(c, p0.x - 2, p0.y - lift + t);
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    bar(cr);
    cairo_clip(cr);
    setColor(cr, pal::kWhite);
    cairo_paint(cr);
    // Each stripe runs the full height of the picture, slanting 6 pixels left, and the clip keeps
    // the part on the bar. Stepping by two leaves white gaps as wide as the stripes.
    for (int i = -1; i < 9; i += 2) {
        const double x = p0.x - 2 + i * 4.2;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 4.2, 0);
        cairo_line_to(cr, x + 4.2 - 6, 64);
        cairo_line_to(cr, x - 6, 64);
        cairo_close_path(cr);
        setColor(cr, pal::kMalus);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    strokeOutline(cr, bar, 1.4);
    // The bar crosses the middle at the same height in both directions, so one position serves
    // both: the sign spans y 19 to 33 and overlaps the bar's top edge at 31.5.
    const double sy = kCy - lift - 9;
    drawShaded(cr, [=](cairo_t* c) { pathCircle(c, kCx, sy, 7); }, tonesOf(pal::kMalus), {1.5, 1.6, 1.0});
    fillPath(
        cr, [=](cairo_t* c) { pathRoundedRect(c, kCx - 4.5, sy - 1.3, 9, 2.6, 1.2); }, pal::kWhite);
}

} // namespace assetgen::boards
