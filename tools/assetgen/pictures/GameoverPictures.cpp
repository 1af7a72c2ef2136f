#include "GameoverPictures.hpp"

#include "Canvas.hpp"
#include "TextArt.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

const Tones kVelvet = tonesOf(hex(0xC43C5C));
const Tones kGold = tonesOf(pal::kRim);

// A stage drape gathered at the top corner: hangs from a gold rod along the picture's top, is
// tied back at the outer side and falls to the floor there. `mirror` draws the right-hand one.
void drawDrape(cairo_t* cr, int w, int h, bool mirror) {
    cairo_save(cr);
    if (mirror) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    const double tieX = 70;
    const double tieY = h * 0.62;
    PathFn drape = [=](cairo_t* c) {
        cairo_move_to(c, -10, 10);
        cairo_line_to(c, w - 20.0, 10);
        // The inner edge sweeps from the rod down to the tie.
        cairo_curve_to(c, w * 0.7, h * 0.25, tieX + 120, tieY - 20, tieX + 14, tieY);
        // Below the tie the cloth flares out to the floor.
        cairo_curve_to(c, tieX + 50, tieY + 40, tieX + 60, h - 20, tieX + 70, h + 10);
        cairo_line_to(c, -10, h + 10);
        cairo_close_path(c);
    };
    dropShadow(cr, drape, 6, 6, 10, 0.35);
    strokeOutline(cr, drape, 6);
    drawShaded(cr, drape, kVelvet, {0, 16, 10});
    // Folds: curves that follow the sweep.
    cairo_save(cr);
    cairo_new_path(cr);
    drape(cr);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 1; i <= 4; ++i) {
        const double t = i / 5.0;
        cairo_new_path(cr);
        cairo_move_to(cr, (w - 20) * (1 - t), 10);
        cairo_curve_to(cr, (w - 20) * (1 - t) * 0.8, h * 0.3, tieX * (1 - t) + 40 * t, tieY - 30,
                       tieX * (1 - t) + 10, tieY - 4);
        setColor(cr, kVelvet.shadow, 0.8);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, tieX * (1 - t) + 14, tieY + 8);
        cairo_curve_to(cr, tieX * (1 - t) + 30 * t, tieY + 60, tieX * (1 - t) + 40 * t, h - 30,
                       tieX * (1 - t) + 50 * t, h + 10);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The tie-back: a gold rope with a tassel.
    PathFn rope = [=](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, tieX - 10, tieY);
        cairo_rotate(c, -0.25);
        pathRoundedRect(c, -50, -9, 100, 18, 9);
        cairo_restore(c);
    };
    drawShaded(cr, rope, kGold, {3, 4, 2});
    drawShaded(
        cr,
        [=](cairo_t* c) {
            pathRoundedPolygon(c, {{tieX + 4, tieY}, {tieX + 18, tieY + 42}, {tieX - 10, tieY + 42}}, 5);
        },
        kGold, {3, 4, 2});
    // The rod with its finial.
    drawShaded(cr, [=](cairo_t* c) { pathRoundedRect(c, -10, 0, w + 0.0, 16, 8); }, kGold, {3, 4, 2});
    drawShaded(cr, [=](cairo_t* c) { pathCircle(c, w - 14.0, 8, 12); }, kGold, {3, 3, 2});
    cairo_restore(cr);
}

// The marquee over the stage: its panel carries "and the winner is ..." and the winner's name
// (centred on the window), which is 60 left of where the game centres this picture, so the panel
// sits left of centre and a big star balances it on the right.
void drawMarquee(cairo_t* cr, int w, int h) {
    const double panelW = w - 140;
    const double x = 10;
    const double y = 14;
    const double ph = h - 34;
    PathFn panel = [=](cairo_t* c) { pathRoundedRect(c, x, y, panelW, ph, cornerRadius(panelW, ph)); };
    dropShadow(cr, panel, 0, 6, 10, 0.35);
    drawShaded(cr, panel, kGold, {3, 4, 3});
    PathFn inner = [=](cairo_t* c) {
        pathRoundedRect(c, x + 16, y + 16, panelW - 32, ph - 32, cornerRadius(panelW, ph) - 10);
    };
    drawShaded(cr, inner, {pal::kPurple.shadow, darker(pal::kPurple.shadow, 0.25), pal::kPurple.base},
               {2, 6, 4});
    // Light bulbs round the rim.
    const int across = 14;
    for (int i = 0; i <= across; ++i) {
        for (int side = 0; side < 2; ++side) {
            const double bx = x + 14 + (panelW - 28) * i / across;
            const double by = side == 0 ? y + 8 : y + ph - 8;
            radialGlow(cr, bx, by, 11, pal::kGlow, 0.6);
            drawShaded(cr, [=](cairo_t* c) { pathCircle(c, bx, by, 4.5); }, tonesOf(pal::kWhite),
                       {1.5, 0, 0});
        }
    }
    for (int i = 1; i < 4; ++i) {
        for (int side = 0; side < 2; ++side) {
            const double bx = side == 0 ? x + 8 : x + panelW - 8;
            const double by = y + ph * i / 4.0;
            radialGlow(cr, bx, by, 11, pal::kGlow, 0.6);
            drawShaded(cr, [=](cairo_t* c) { pathCircle(c, bx, by, 4.5); }, tonesOf(pal::kWhite),
                       {1.5, 0, 0});
        }
    }
    const double sx = w - 70.0;
    const double sy = h / 2.0;
    radialGlow(cr, sx, sy, 70, pal::kGlow, 0.6);
    drawShaded(cr, [=](cairo_t* c) { pathStar(c, sx, sy, 60, 26, 5, 6, -80); }, kGold, {3, 8, 5});
    drawShaded(cr, [=](cairo_t* c) { pathStar(c, sx - 4, sy + 2, 24, 10, 5, 3, -80); }, tonesOf(pal::kWhite),
               {2, 0, 0});
}

// The stage floor: boards in perspective under a warm wash of light; the ranked tokens stand on
// it, the furthest (y 400 from its bottom) near its back edge.
void drawFloor(cairo_t* cr, int w, int h) {
    const double back = 30;
    PathFn floor = [=](cairo_t* c) { cairo_rectangle(c, -10, back, w + 20, h - back + 10); };
    fillVertical(cr, floor, back, hex(0x8A4FB0), h, hex(0x4B2A96));
    cairo_save(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, pal::kOutline, 0.35);
    const double vx = w / 2.0;
    for (int i = -24; i <= 24; ++i) {
        cairo_move_to(cr, vx + i * 34, back);
        cairo_line_to(cr, vx + i * 110, h);
    }
    for (double y = back + 26; y < h; y += 22 + (y - back) * 0.25) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The spotlight's pool on the boards.
    cairo_save(cr);
    cairo_translate(cr, vx, back + 140);
    cairo_scale(cr, 2.6, 1);
    radialGlow(cr, 0, 0, 200, pal::kGlow, 0.45);
    cairo_restore(cr);
    // The back edge: a gold trim along the stage's rear.
    drawShaded(cr, [=](cairo_t* c) { cairo_rectangle(c, -10, back - 14, w + 20, 16); }, kGold, {3, 4, 2});
}

// A rocket's flight: the spark at the top (the anchor) and a fading trail below it.
void drawRocket(cairo_t* cr, int w, int h, Rgb colour) {
    const double cx = w / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 10, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 7, 14);
    cairo_line_to(cr, cx + 7, 14);
    cairo_line_to(cr, cx + 2, h);
    cairo_line_to(cr, cx - 2, h);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Rng rng(static_cast<std::uint64_t>(colour.r * 1000 + colour.g * 100));
    for (int i = 0; i < 10; ++i) {
        const double y = rng.uniform(24, h - 10);
        const double a = 1 - y / h;
        sparkle(cr, cx + rng.uniform(-9, 9), y, rng.uniform(2.5, 5), lighter(colour, 0.5), a);
    }
    radialGlow(cr, cx, 14, 16, pal::kWhite, 0.9);
    sparkle(cr, cx, 14, 12, pal::kWhite);
}

// A burst: rays of sparks in the colour round a white heart.
void drawBurst(cairo_t* cr, int w, int h, Rgb colour) {
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = w / 2.0 - 6;
    radialGlow(cr, cx, cy, r, colour, 0.35);
    Rng rng(static_cast<std::uint64_t>(colour.b * 977 + colour.r * 31));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const int rays = 28;
    for (int i = 0; i < rays; ++i) {
        const double a = i * 2 * M_PI / rays + rng.uniform(-0.05, 0.05);
        const double len = r * rng.uniform(0.75, 0.95);
        cairo_pattern_t* g =
            cairo_pattern_create_linear(cx, cy, cx + std::cos(a) * len, cy + std::sin(a) * len);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(g, 0.35, colour.r, colour.g, colour.b, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0.9);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + std::cos(a) * r * 0.2, cy + std::sin(a) * r * 0.2);
        cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
        cairo_set_source(cr, g);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_pattern_destroy(g);
        sparkle(cr, cx + std::cos(a) * len, cy + std::sin(a) * len, rng.uniform(6, 10), lighter(colour, 0.6));
    }
    for (int i = 0; i < 20; ++i) {
        const double a = rng.uniform(0, 2 * M_PI);
        const double d = r * rng.uniform(0.3, 0.7);
        sparkle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, rng.uniform(3, 6), pal::kWhite, 0.9);
    }
    radialGlow(cr, cx, cy, r * 0.3, pal::kWhite, 0.9);
    (void)h;
}

// The podium: three steps (2, 1, 3 from the left) on a plinth, tops at 66, 76 and 56 above the
// bottom, the steps' middles 65 apart, as the standings put their tokens.
void drawPodium(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    const double bottom = h - 4;
    const double stepW = 64;
    struct Step {
        double x, top;
        Rgb colour;
        const char* label;
    } steps[] = {// Silver, bronze and gold deep enough for the white names written over their tops.
                 {cx - 65, 66, hex(0x8E84B8), "2"},
                 {cx + 65, 56, hex(0xC2642E), "3"},
                 {cx, 76, hex(0xD99A1C), "1"}};
    PathFn plinth = [=](cairo_t* c) { pathRoundedRect(c, 4, bottom - 16, w - 8, 16, 5); };
    dropShadow(cr, plinth, 0, 2, 4, 0.3);
    drawShaded(cr, plinth, pal::kPurple, {3, 3, 2});
    for (const Step& s : steps) {
        PathFn block = [=](cairo_t* c) {
            pathRoundedRect(c, s.x - stepW / 2, bottom - s.top, stepW, s.top - 12, 6);
        };
        drawShaded(cr, block, tonesOf(s.colour), {3, 6, 4});
        // The place number keeps to the lower part: the player's name is written over the top 20.
        const double numberHeight = s.top - 12 - 20;
        PathFn digit = textInBox(s.label, Font::Rounded, 30, s.x, bottom - 12 - numberHeight / 2 + 1, 30,
                                 std::min(26.0, numberHeight - 2));
        strokeOutline(cr, digit, 5);
        fillPath(cr, digit, pal::kWhite);
    }
}

void drawPodiumGlow(cairo_t* cr, int w, int h) {
    const double c = w / 2.0;
    cairo_save(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_new_path(cr);
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c, a - 0.12, a + 0.12);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
        cairo_pattern_add_color_stop_rgba(g, 0, pal::kGlow.r, pal::kGlow.g, pal::kGlow.b, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, pal::kGlow.r, pal::kGlow.g, pal::kGlow.b, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
    radialGlow(cr, c, c, c * 0.6, pal::kGlow, 0.7);
    (void)h;
}

// A standings bar for places four and five: the number medal sits at (36, 32), the name from x 70.
void drawBar(cairo_t* cr, int w, int h) {
    PathFn bar = [=](cairo_t* c) { pathRoundedRect(c, 3, 5, w - 6, h - 12, (h - 12) / 2.0); };
    dropShadow(cr, bar, 0, 3, 4, 0.3);
    drawShaded(cr, bar, tonesOf(pal::kNebula), {3, 5, 3});
    strokeOutline(
        cr, [=](cairo_t* c) { pathRoundedRect(c, 66, 11, w - 78.0, h - 24, (h - 24) / 2.0); }, 2,
        pal::kPurple.highlight, 0.7);
}

void drawPlaceMedal(cairo_t* cr, int w, int h, const std::string& digit) {
    const double c = w / 2.0;
    PathFn medal = [=](cairo_t* k) { pathCircle(k, c, h / 2.0, c - 4); };
    drawShaded(cr, medal, tonesOf(hex(0xB7ACD6)), {3, 4, 3});
    PathFn d = textInBox(digit, Font::Rounded, 30, c, h / 2.0, w * 0.45, h * 0.5);
    strokeOutline(cr, d, 5);
    fillPath(cr, d, pal::kWhite);
}

} // namespace

PictureList gameoverPictures() {
    PictureList list;
    // The stage drapes hang at the stage's top corners (the stage is W × 500, its top at y 500)
    // and reach its colour band 260 below: 420 wide each leaves the middle open on every window.
    list.push_back({"win_left.png", 420, 260, PictureGroup::Podium,
                    [](cairo_t* cr, int w, int h) { drawDrape(cr, w, h, false); }});
    list.push_back({"win_right.png", 420, 260, PictureGroup::Podium,
                    [](cairo_t* cr, int w, int h) { drawDrape(cr, w, h, true); }});
    // The marquee is centred at (W/2 + 60, H − 100): its panel (500 wide) is centred 60 to the left,
    // on the window's middle, under the text at H − 48 and the name at H − 120: 640 × 200.
    list.push_back({"win_center.png", 640, 200, PictureGroup::Podium, drawMarquee});
    // The floor rises until its top 260 show; the ranked tokens stand 235..400 above its bottom.
    // As wide as the space strip, so it spans every window: 1440 × 460; a file of its own, like
    // the other full-width backdrops.
    list.push_back({"win_bottom.png", 1440, 460, PictureGroup::Loose, drawFloor});
    // Rockets are anchored at their top (the spark) and fly 0.3 s up from below the screen; bursts
    // grow from 0.1 to full size: 44 × 130 and 300 square.
    const struct {
        const char* rocket;
        const char* burst;
        Rgb colour;
    } fireworks[] = {{"win_red.png", "fire_red.png", pal::kMalus},
                     {"win_yellow.png", "fire_yellow.png", hex(0xFFD166)},
                     {"win_purple.png", "fire_purple.png", hex(0xB58CFF)}};
    for (const auto& f : fireworks) {
        list.push_back({f.rocket, 44, 130, PictureGroup::Podium,
                        [c = f.colour](cairo_t* cr, int w, int h) { drawRocket(cr, w, h, c); }});
        list.push_back({f.burst, 300, 300, PictureGroup::Podium,
                        [c = f.colour](cairo_t* cr, int w, int h) { drawBurst(cr, w, h, c); }});
    }
    // The standings (in a 260-wide box): the podium is scaled to (260 − 32) / width, so drawn 228
    // wide it shows at 1; tokens at half size stand on steps 76, 66 and 56 high, 65 apart.
    list.push_back({"podium.png", 228, 84, PictureGroup::Ui, drawPodium});
    // The glow behind the leader and behind the bar's current player (at 0.6), turning.
    list.push_back({"podium_effect.png", 200, 200, PictureGroup::Ui, drawPodiumGlow});
    // Bars for places 4 and 5, scaled to (260 − 64) / width and 36 apart: 352 × 62 shows 196 × 35;
    // the name label is 280 × 42 at (70, 10), the medal at (36, 32).
    list.push_back({"bar_podium.png", 352, 62, PictureGroup::Ui, drawBar});
    list.push_back({"bar_4.png", 52, 52, PictureGroup::Ui,
                    [](cairo_t* cr, int w, int h) { drawPlaceMedal(cr, w, h, "4"); }});
    list.push_back({"bar_5.png", 52, 52, PictureGroup::Ui,
                    [](cairo_t* cr, int w, int h) { drawPlaceMedal(cr, w, h, "5"); }});
    return list;
}

} // namespace assetgen
