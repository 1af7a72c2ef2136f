#include "UiWidgets.hpp"

#include "Canvas.hpp"

#include <cmath>

namespace assetgen {

namespace {

const Tones kGlove = {pal::kWhite, hex(0xD6CCF0), pal::kWhite};

void drawRadio(cairo_t* cr, int w, bool on) {
    const double c = w / 2.0;
    if (on) {
        radialGlow(cr, c, c, c, pal::kGlow, 0.9);
        drawShaded(cr, [=](cairo_t* k) { pathCircle(k, c, c, c - 6); }, tonesOf(pal::kRim), {2.5, 2, 1.5});
    } else {
        drawShaded(cr, [=](cairo_t* k) { pathCircle(k, c, c, c - 7); }, tonesOf(pal::kNebula), {2.5, 1.5, 1});
    }
}

// The tutorial's glove, index finger up; its fingertip is the anchor (37, 11 from the top).
void drawGlove(cairo_t* cr, bool pressed) {
    const double tipX = 37;
    const double tipY = 11;
    if (pressed) {
        // The tap: short light strokes bursting sideways from the fingertip.
        cairo_save(cr);
        setColor(cr, pal::kGlow);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double a : {160.0, 195.0, -15.0, 20.0}) {
            const double rad = a * M_PI / 180;
            cairo_move_to(cr, tipX + std::cos(rad) * 15, tipY + 4 + std::sin(rad) * 9);
            cairo_line_to(cr, tipX + std::cos(rad) * 26, tipY + 4 + std::sin(rad) * 15);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_save(cr);
    if (pressed) {
        cairo_translate(cr, tipX, tipY);
        cairo_scale(cr, 0.93, 0.9);
        cairo_translate(cr, -tipX, -tipY);
    }
    PathFn cuff = [](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 70, 124);
        cairo_rotate(c, -0.12);
        pathRoundedRect(c, -34, -12, 68, 24, 8);
        cairo_restore(c);
    };
    PathFn fist = [](cairo_t* c) { pathRoundedRect(c, 28, 50, 72, 70, 22); };
    PathFn finger = [=](cairo_t* c) { pathRoundedRect(c, tipX - 12, tipY - 1, 24, 72, 12); };
    PathFn thumb = [](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 34, 78);
        cairo_rotate(c, -0.95);
        pathRoundedRect(c, -20, -10, 36, 20, 10);
        cairo_restore(c);
    };
    dropShadow(cr, fist, 3, 4, 6, 0.3);
    drawShaded(cr, cuff, pal::kPurple, {3, 4, 2});
    drawShaded(cr, fist, kGlove, {3, 7, 0});
    drawShaded(cr, finger, kGlove, {3, 4, 0});
    drawShaded(cr, thumb, kGlove, {3, 3, 0});
    // The folded fingers' creases.
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, pal::kOutline);
    for (int i = 0; i < 3; ++i) {
        const double x = 56 + i * 14;
        cairo_move_to(cr, x, 56);
        cairo_curve_to(cr, x + 2, 66, x + 2, 74, x, 82);
    }
    cairo_stroke(cr);
    // Three stitches on the back of the glove.
    setColor(cr, hex(0xB9ADE0));
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 58 + i * 12, 96);
        cairo_line_to(cr, 60 + i * 12, 108);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The tutorial's lit spot: clear in the middle, dimmed like the layers round it (black at 128/255)
// at its edges, with a warm ring at the border of the light.
void drawSpot(cairo_t* cr, int w, int h) {
    const double c = w / 2.0;
    const double dim = 128.0 / 255.0;
    cairo_set_source_rgba(cr, 0, 0, 0, dim);
    cairo_paint(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, c * 0.74, c, c, c * 0.92);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    pathCircle(cr, c, c, c * 0.92);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    strokeOutline(
        cr, [=](cairo_t* k) { pathCircle(k, c, c, c * 0.8); }, 3, pal::kGlow, 0.55);
    (void)h;
}

} // namespace

PictureList widgetPictures() {
    PictureList list;
    // Page dots at least 370 / (n − 1) apart in a 60-high strip: 28 square.
    list.push_back({"radio_off.png", 28, 28, PictureGroup::Ui,
                    [](cairo_t* cr, int w, int) { drawRadio(cr, w, false); }});
    list.push_back(
        {"radio_on.png", 28, 28, PictureGroup::Ui, [](cairo_t* cr, int w, int) { drawRadio(cr, w, true); }});
    // The hand is anchored at its fingertip (37 / width, 129 / height from the lower left): 110 × 140
    // puts the fingertip 37 from the left and 11 from the top.
    list.push_back(
        {"hand1.png", 110, 140, PictureGroup::Ui, [](cairo_t* cr, int, int) { drawGlove(cr, false); }});
    list.push_back(
        {"hand2.png", 110, 140, PictureGroup::Ui, [](cairo_t* cr, int, int) { drawGlove(cr, true); }});
    // The spot covers the buttons the tutorial points at (the 112 side buttons, the middle of the
    // 420-wide menu buttons, the add button): 240 square.
    list.push_back({"shadow.png", 240, 240, PictureGroup::Ui, drawSpot});
    return list;
}

} // namespace assetgen
