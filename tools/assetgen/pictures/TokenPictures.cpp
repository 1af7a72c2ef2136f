#include "TokenPictures.hpp"

#include "Canvas.hpp"
#include "Icons.hpp"
#include "TextArt.hpp"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// Token geometry, top-down: the coin is centred where the face goes (3 above the picture's centre).
constexpr double kCx = kTokenWidth / 2.0;
constexpr double kCy = kTokenHeight / 2.0 - 3;
constexpr double kRadius = 47;

void drawToken(cairo_t* cr, int player) {
    const Rgb colour = pal::kPlayers[player - 1];
    groundShadow(cr, kCx + 2, kCy + kRadius - 2, kRadius * 0.9, 8, 0.25);
    PathFn coin = [](cairo_t* c) { pathCircle(c, kCx, kCy, kRadius); };
    dropShadow(cr, coin, 1, 3, 4, 0.3);
    // The outline is 4 here: tokens stand on the board at a third of their size.
    drawShaded(cr, coin, tonesOf(colour), {4, 6, 4});
    PathFn well = [](cairo_t* c) { pathCircle(c, kCx, kCy, kRadius - 8); };
    cairo_pattern_t* g = cairo_pattern_create_radial(kCx - 10, kCy - 12, 4, kCx, kCy, kRadius - 8);
    const Rgb light = lighter(colour, 0.55);
    const Rgb mid = lighter(colour, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, mid.r, mid.g, mid.b);
    cairo_new_path(cr);
    well(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    strokeOutline(cr, well, 2);
    // Small studs round the ring, so the coin reads as a game piece even under a face.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6 + M_PI / 12;
        cairo_new_path(cr);
        pathCircle(cr, kCx + std::cos(a) * (kRadius - 4), kCy + std::sin(a) * (kRadius - 4), 1.6);
        setColor(cr, pal::kWhite, 0.55);
        cairo_fill(cr);
    }
    // The seat number in a white disc at the lower right: colour is never the only cue.
    const double nx = kCx + kRadius * 0.72;
    const double ny = kCy + kRadius * 0.72;
    PathFn disc = [=](cairo_t* c) { pathCircle(c, nx, ny, 15); };
    drawShaded(cr, disc, {pal::kWhite, hex(0xE2DCF2), pal::kWhite}, {3, 3, 0});
    const std::string digit = std::to_string(player);
    fillPath(cr, textInBox(digit, Font::Rounded, 24, nx, ny + 0.5, 16, 19), darker(colour, 0.25));
}

void drawPlus(cairo_t* cr, int w, int h, int player) {
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    PathFn disc = [=](cairo_t* c) { pathCircle(c, cx, cy, w / 2.0 - 4); };
    fillPath(cr, disc, lighter(pal::kPlayers[player - 1], 0.7), 0.9);
    cairo_save(cr);
    const double dash[] = {6, 5};
    cairo_set_dash(cr, dash, 2, 0);
    strokeOutline(cr, disc, 3, darker(pal::kPlayers[player - 1], 0.2));
    cairo_restore(cr);
    drawIcon(cr, Icon::Plus, cx, cy, w * 0.72, pal::kWhite, 3);
    (void)h;
}

void drawSelected(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    radialGlow(cr, cx, cy, w / 2.0, pal::kGlow, 0.55);
    PathFn ring = [=](cairo_t* c) {
        pathCircle(c, cx, cy, 66);
        cairo_new_sub_path(c);
        cairo_arc_negative(c, cx, cy, 57, 2 * M_PI, 0);
        cairo_close_path(c);
    };
    drawShaded(cr, ring, tonesOf(pal::kRim), {3, 3, 2});
    // Four stars on the ring.
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 4 + i * M_PI / 2;
        const double sx = cx + std::cos(a) * 61.5;
        const double sy = cy + std::sin(a) * 61.5;
        drawShaded(cr, [=](cairo_t* c) { pathStar(c, sx, sy, 12, 5.5, 5, 1.5); }, tonesOf(pal::kWhite),
                   {2.5, 0, 0});
    }
    (void)h;
}

} // namespace

PictureList tokenPictures() {
    PictureList list;
    // A token is about 108 × 100: the bar places tokens at half size 84 apart in a row 84n − 25
    // wide and centres the marker glow 27 right and 25 up from a token's corner; the seat buttons
    // show tokens at full size between a name (up to y 55) and a remove button (from y 156) of a
    // 225-high seat row. 112 × 104 fits all three; on the board (a third) it is about 37 × 35.
    for (int p = 1; p <= 5; ++p) {
        list.push_back({"token_" + std::to_string(p) + ".png", kTokenWidth, kTokenHeight, PictureGroup::Ui,
                        [p](cairo_t* cr, int, int) { drawToken(cr, p); }});
    }
    // A free seat's mark, centred on the seat's token 5 above its centre.
    for (int p = 1; p <= 5; ++p) {
        list.push_back({"token_" + std::to_string(p) + "_plus.png", 64, 64, PictureGroup::Ui,
                        [p](cairo_t* cr, int w, int h) { drawPlus(cr, w, h, p); }});
    }
    // The turn marker, at half size 10 left and 12 below a half-size bar token: 20 + 112 + 20 by
    // 24 + 104 + 24 gives 152 square with the token in its middle.
    list.push_back({"token_selected.png", 152, 152, PictureGroup::Ui, drawSelected});
    return list;
}

} // namespace assetgen
