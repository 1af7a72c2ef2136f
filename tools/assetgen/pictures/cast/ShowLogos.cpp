/*
 * Builds a picture entry for each show and leaves the drawing to a callback stored in it. When the
 * callback runs, it paints the marquee in the show's colour and then the emblem on top. The
 * emblems are plain functions that place shapes and props around the logo's centre, kCx and kCy.
 * The table of shows, the logo names and the groups are joined by index alone, so their orders
 * have to agree.
 */
#include "tools/assetgen/pictures/cast/ShowLogos.hpp"

#include "core/ArtCatalog.hpp"
#include "tools/assetgen/pictures/AtlasPlan.hpp"
#include "tools/assetgen/pictures/cast/Ink.hpp"
#include "tools/assetgen/pictures/cast/Props.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace assetgen::cast {

namespace {

constexpr double kPi = std::numbers::pi;
// The logo's foot sits 150 above the screen's centre, so on the 640-high window it has 170 up to
// the top edge; 260 × 150 leaves room above it and stays within the 280-wide left column.
constexpr int kLogoW = 260;
constexpr int kLogoH = 150;
constexpr Rgb kBulbWarm = hex(0xFFF3B0);
constexpr Rgb kBulbGold = hex(0xF4D35E);
constexpr Rgb kRed = hex(0xF05D5E);
constexpr Rgb kYellow = hex(0xF4C542);

Ink ink(double outline = 3.0, double shadow = 0.16, double highlight = 0.08) {
    Ink i;
    i.outline = outline;
    i.shadow = shadow;
    i.highlight = highlight;
    return i;
}

// The marquee: a rounded sign in the show's colour, a darker inner panel and a ring of bulbs.
void marquee(cairo_t* cr, Rgb colour) {
    // The sign is 244 × 130 and leaves a margin of 8 at the sides and 10 at the top and bottom.
    const double x = 8;
    const double y = 10;
    const double w = kLogoW - 16;
    const double h = kLogoH - 20;
    paint(
        cr, [&](cairo_t* c) { roundedRectPath(c, x, y, w, h, 30); }, colour, ink(3.0, 0.12, 0.08));
    const Rgb inner = darker(colour, 0.32);
    // The inner circle sits at 63 of 150, a little above the middle, so the glow seems to come
    // from above. Past the outer circle the gradient goes on in the plain inner colour.
    cairo_pattern_t* g =
        cairo_pattern_create_radial(kLogoW / 2.0, kLogoH * 0.42, 8, kLogoW / 2.0, kLogoH / 2.0, w * 0.55);
    const Rgb glow = lighter(inner, 0.25);
    cairo_pattern_add_color_stop_rgb(g, 0, glow.r, glow.g, glow.b);
    cairo_pattern_add_color_stop_rgb(g, 1, inner.r, inner.g, inner.b);
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRectPath(cr, x + 18, y + 17, w - 36, h - 34, 18);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
    strokeLine(
        cr, [&](cairo_t* c) { roundedRectPath(c, x + 18, y + 17, w - 36, h - 34, 18); }, kOutline, 2.5);
    // Bulbs every 22 along the rim's middle line, alternating warm white and gold.
    const double bx = x + 9;
    const double by = y + 8.5;
    const double bw = w - 18;
    const double bh = h - 17;
    const int across = 10;
    const int down = 5;
    int n = 0;
    // Counts its own calls to alternate the colours, so the loops below have to visit the bulbs in
    // order round the sign. The soft halo goes down before the bulb.
    auto bulb = [&](double px, double py) {
        const Rgb c = (n++ % 2 == 0) ? kBulbWarm : kBulbGold;
        fillFlat(
            cr, [&](cairo_t* k) { ellipsePath(k, px, py, 6.5, 6.5); }, c, 0.35);
        paint(
            cr, [&](cairo_t* k) { ellipsePath(k, px, py, 3.6, 3.6); }, c, ink(1.6, 0.0, 0.0));
    };
    // Clockwise from the top left: 11 bulbs, 4 down the right, 11 back along the bottom and 4 up
    // the left. The total of 30 is even, so the last bulb is gold beside the warm first one; an
    // odd total would put two alike together. The rows begin 16 in from the sides and the side
    // loops skip their end positions, which keeps bulbs off the rounded corners.
    for (int i = 0; i <= across; ++i) {
        bulb(bx + 16 + (bw - 32) * i / across, by);
    }
    for (int i = 1; i < down; ++i) {
        bulb(bx + bw, by + bh * i / down);
    }
    for (int i = across; i >= 0; --i) {
        bulb(bx + 16 + (bw - 32) * i / across, by + bh);
    }
    for (int i = down - 1; i >= 1; --i) {
        bulb(bx, by + bh * i / down);
    }
}

void arrow(cairo_t* cr, double x0, double y, double x1, Rgb colour) {
    // The sign makes one outline serve both directions: x0 is the tail and x1 the tip. From 44 to
    // 92 the shaft ends at 78 and the head takes the last 14.
    const double dir = x1 > x0 ? 1.0 : -1.0;
    const double head = 14 * dir;
    paint(
        cr,
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, x0, y - 5);
            cairo_line_to(c, x1 - head, y - 5);
            cairo_line_to(c, x1 - head, y - 13);
            cairo_line_to(c, x1, y);
            cairo_line_to(c, x1 - head, y + 13);
            cairo_line_to(c, x1 - head, y + 5);
            cairo_line_to(c, x0, y + 5);
            cairo_close_path(c);
        },
        colour, ink(2.5, 0.15, 0.1));
}

void questionMark(cairo_t* cr, double x, double y, double r) {
    // The arc starts at the left, passes over the top and stops at the lower right; the curve
    // carries on from there to the middle, above the dot.
    auto hook = [&](cairo_t* c) {
        cairo_arc(c, x, y - r * 0.35, r * 0.38, kPi * 1.05, kPi * 2.25);
        cairo_curve_to(c, x + r * 0.2, y - r * 0.05, x, y + 0.0, x, y + r * 0.22);
    };
    // The same hook is stroked twice. The dark stroke is 6 wider, which leaves a border of 3 on
    // either side of the yellow one.
    strokeLine(cr, hook, kOutline, r * 0.3 + 6);
    strokeLine(cr, hook, kYellow, r * 0.3);
    paint(
        cr, [&](cairo_t* c) { ellipsePath(c, x, y + r * 0.55, r * 0.17, r * 0.17); }, kYellow,
        ink(3.0, 0.1, 0.1));
}

void pawPrint(cairo_t* cr, double x, double y, double r, Rgb colour) {
    paint(
        cr, [&](cairo_t* c) { ellipsePath(c, x, y + r * 0.25, r * 0.5, r * 0.42); }, colour,
        ink(2.5, 0.12, 0.1));
    // Toe centres in units of r, relative to the paw's centre; with r = 30 the first toe lies 16.5
    // left and 9 up.
    const double toes[4][2] = {{-0.55, -0.3}, {-0.2, -0.62}, {0.2, -0.62}, {0.55, -0.3}};
    for (const auto& t : toes) {
        paint(
            cr, [&](cairo_t* c) { ellipsePath(c, x + t[0] * r, y + t[1] * r, r * 0.2, r * 0.24); }, colour,
            ink(2.5, 0.12, 0.1));
    }
}

constexpr double kCx = kLogoW / 2.0;
constexpr double kCy = kLogoH / 2.0;

// The card covers x from 107 to 153 and the arrows stop at 92 and start at 168, so both gaps are
// 15.
void inAndOut(cairo_t* cr) {
    arrow(cr, kCx - 86, kCy, kCx - 38, hex(0x7BE39A));
    arrow(cr, kCx + 38, kCy, kCx + 86, hex(0xFF9E7A));
    drawCard(cr, kCx, kCy, 46, 62, 0.0, CardFace::Star, kYellow);
}

void holes(cairo_t* cr) {
    drawHoleBack(cr, kCx, kCy + 22, 48, 12);
    drawHoleFront(cr, kCx, kCy + 22, 48, 12);
    // Drawn last to lie over the hole; the turn of 0.7 swings the handle to the lower left.
    drawMallet(cr, kCx + 8, kCy - 14, 40, 0.7);
}

void memory(cairo_t* cr) {
    drawCard(cr, kCx - 26, kCy + 2, 48, 66, -0.2, CardFace::Heart, kRed);
    drawCard(cr, kCx + 26, kCy + 2, 48, 66, 0.2, CardFace::Heart, kRed);
}

void basket(cairo_t* cr) {
    drawHoop(cr, kCx - 22, kCy - 2, 28);
    drawBall(cr, kCx + 40, kCy + 8, 24, hex(0xF07A1F), 2.6);
}

void sequence(cairo_t* cr) {
    // A string behind the cards, dark first and white on top. Its ends lie about 53 to either side
    // of the centre, so the outer cards, 52 out, cover them.
    strokeLine(
        cr, [&](cairo_t* c) { cairo_arc(c, kCx, kCy + 70, 90, kPi * 1.3, kPi * 1.7); }, kOutline, 9);
    strokeLine(
        cr, [&](cairo_t* c) { cairo_arc(c, kCx, kCy + 70, 90, kPi * 1.3, kPi * 1.7); }, kWhite, 4);
    drawCard(cr, kCx - 52, kCy + 10, 40, 54, -0.15, CardFace::Heart, kRed, 0, 2.6);
    drawCard(cr, kCx, kCy + 4, 40, 54, 0.0, CardFace::Star, kYellow, 0, 2.6);
    // The colour has no effect here, because a card back uses fixed colours.
    drawCard(cr, kCx + 52, kCy + 10, 40, 54, 0.15, CardFace::Back, kWhite, 0, 2.6);
}

// One, two and three dots, each card 8 higher than the one before, so the row climbs to the right.
void numbers(cairo_t* cr) {
    drawCard(cr, kCx - 52, kCy + 10, 40, 54, -0.12, CardFace::Pips, hex(0x6A3FC8), 1, 2.6);
    drawCard(cr, kCx, kCy + 2, 40, 54, 0.0, CardFace::Pips, hex(0x6A3FC8), 2, 2.6);
    drawCard(cr, kCx + 52, kCy - 6, 40, 54, 0.12, CardFace::Pips, hex(0x6A3FC8), 3, 2.6);
}

void whoIs(cairo_t* cr) {
    // A beam that widens from 24 to 104 and grows more opaque downwards, painted before the
    // question mark so that it stays behind it.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 26, 0, kLogoH - 30);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.96, 0.72, 0.15);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.96, 0.72, 0.7);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 12, 28);
    cairo_line_to(cr, kCx + 12, 28);
    cairo_line_to(cr, kCx + 52, kLogoH - 32);
    cairo_line_to(cr, kCx - 52, kLogoH - 32);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
    questionMark(cr, kCx, kCy + 2, 44);
}

void whereIs(cairo_t* cr) {
    pawPrint(cr, kCx - 4, kCy + 6, 30, hex(0xB9A4F0));
    // The lens goes over the paw, with its handle towards the lower right.
    drawMagnifier(cr, kCx - 2, kCy - 2, 30, 0.7);
}

void disappearing(cairo_t* cr) {
    drawPoof(cr, kCx, kCy + 4, 40);
    drawSparkle(cr, kCx - 62, kCy - 18, 11, kBulbWarm);
    drawSparkle(cr, kCx + 60, kCy - 10, 13, kBulbWarm);
    drawSparkle(cr, kCx + 44, kCy + 28, 8, kBulbWarm);
}

// Colour and emblem of one show; a plain function pointer keeps it cheap to copy into the
// callback.
struct Show {
    Rgb colour;
    void (*emblem)(cairo_t*);
};

} // namespace

PictureList showLogoPictures() {
    // In minigame index order, each show in its own colour.
    const std::array<Show, 9> shows = {{{hex(0x1FB8C8), inAndOut},
                                        {hex(0x3CC46B), holes},
                                        {hex(0x8E66E6), memory},
                                        {hex(0xF0A202), basket},
                                        {hex(0x2F7FD0), sequence},
                                        {hex(0xE76F51), numbers},
                                        {hex(0xD1495B), whoIs},
                                        {hex(0x4B5FC8), whereIs},
                                        {hex(0x2BB5A0), disappearing}}};
    PictureList list;
    for (size_t i = 0; i < shows.size(); ++i) {
        // The callback captures this copy by value, since both the copy and the table are gone by
        // the time the returned list is used. It ignores the size it is given: marquee and emblems
        // are laid out for kLogoW × kLogoH.
        const Show show = shows[i];
        list.push_back(
            {kq::art::kMinigameLogos[i], kLogoW, kLogoH, kMinigameGroups[i], [show](cairo_t* cr, int, int) {
                 marquee(cr, show.colour);
                 show.emblem(cr);
             }});
    }
    return list;
}

} // namespace assetgen::cast
