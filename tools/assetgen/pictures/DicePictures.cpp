#include "DicePictures.hpp"

#include "Canvas.hpp"
#include "Icons.hpp"
#include "TextArt.hpp"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

const Tones kFace = {pal::kWhite, hex(0xD9D2EE), pal::kWhite};

// A die of `side` whose face's top-left corner is at (x, y); its lip (the visible lower side) adds
// 8 % below.
void drawDieBody(cairo_t* cr, double x, double y, double side, int value) {
    const double depth = side * 0.08;
    const double r = side * 0.2;
    PathFn face = [=](cairo_t* c) { pathRoundedRect(c, x, y, side, side, r); };
    PathFn lip = [=](cairo_t* c) { pathRoundedRect(c, x, y + depth, side, side, r); };
    dropShadow(cr, lip, side * 0.02, side * 0.04, side * 0.05, 0.3);
    fillPath(cr, lip, hex(0xB7ACD6));
    strokeOutline(cr, lip, std::max(2.0, side * 0.02));
    drawShaded(cr, face, kFace, {std::max(2.0, side * 0.02), side * 0.07, 0});
    drawPips(cr, value, x, y, side, pal::kOutline);
    // A white catch-light on every pip.
    cairo_save(cr);
    const double pos[3] = {0.24, 0.5, 0.76};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const bool on = (i == 1 && j == 1 && value % 2 == 1) ||
                            (value >= 2 && ((i == 2 && j == 0) || (i == 0 && j == 2))) ||
                            (value >= 4 && ((i == 0 && j == 0) || (i == 2 && j == 2))) ||
                            (value == 6 && j == 1 && i != 1);
            if (on) {
                cairo_new_path(cr);
                pathCircle(cr, x + side * (pos[i] - 0.03), y + side * (pos[j] - 0.03), side * 0.025);
                setColor(cr, pal::kWhite, 0.7);
                cairo_fill(cr);
            }
        }
    }
    cairo_restore(cr);
}

void drawDieFace(cairo_t* cr, int w, int value) {
    const double side = w * 0.84;
    drawDieBody(cr, (w - side) / 2, (w - side) / 2 - side * 0.04, side, value);
}

// The plate the dice rolls on: a dark disc in a gold ring with a starry rim.
void drawDiceBack(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = w * 0.44;
    dropShadow(
        cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r); }, 0, 6, 12, 0.35);
    drawShaded(cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r); }, tonesOf(pal::kRim), {3, 5, 3});
    PathFn inner = [=](cairo_t* c) { pathCircle(c, cx, cy, r - 12); };
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.2, cy - r * 0.25, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, pal::kNebula.r, pal::kNebula.g, pal::kNebula.b);
    cairo_pattern_add_color_stop_rgb(g, 1, pal::kDeep.r, pal::kDeep.g, pal::kDeep.b);
    cairo_new_path(cr);
    inner(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    strokeOutline(cr, inner, 2);
    // Twelve small stars around the ring.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        const double sx = cx + std::cos(a) * (r - 30);
        const double sy = cy + std::sin(a) * (r - 30);
        cairo_new_path(cr);
        pathStar(cr, sx, sy, 9, 4, 5, 1);
        setColor(cr, pal::kRim, 0.85);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_new_path(cr);
    inner(cr);
    cairo_clip(cr);
    starField(cr, w, h, 60, 404, 1.4);
    cairo_restore(cr);
}

// The glow that turns behind the rolling dice: soft rays round a warm centre.
void drawDiceEffect(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = w / 2.0;
    cairo_save(cr);
    cairo_push_group(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        const double spread = (i % 2 == 0) ? 0.11 : 0.06;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a - spread, a + spread);
        cairo_close_path(cr);
        setColor(cr, pal::kGlow, i % 2 == 0 ? 0.8 : 0.55);
        cairo_fill(cr);
    }
    // Fade the rays out towards the rim.
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.45, 0, 0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_pop_group_to_source(cr);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
    radialGlow(cr, cx, cy, r * 0.55, pal::kGlow, 0.8);
    (void)h;
}

// The modifier badges: a plate with a small die at the left; the game writes "+3" / "-2" in the
// label box 92 × 58 at (53, 20) from the lower left, so that area stays plain.
void drawModifierBadge(cairo_t* cr, int w, int h, Rgb colour, int pips, double tilt) {
    const double x = 4;
    const double y = 7;
    const double bw = w - 8;
    const double bh = h - 19;
    const double depth = 6;
    PathFn face = [=](cairo_t* c) { pathRoundedRect(c, x, y, bw, bh, cornerRadius(bw, bh)); };
    PathFn lip = [=](cairo_t* c) { pathRoundedRect(c, x, y + depth, bw, bh, cornerRadius(bw, bh)); };
    dropShadow(cr, lip, 0, 3, 5, 0.3);
    fillPath(cr, lip, darker(colour, 0.35));
    strokeOutline(cr, lip, 3);
    drawShaded(cr, face, tonesOf(colour), {3, 6, 4});
    // A slot for the number: slightly darker, inside the label box.
    PathFn slot = [=](cairo_t* c) { pathRoundedRect(c, 55, h - 20 - 58 + 2, 88, 54, 14); };
    fillPath(cr, slot, darker(colour, 0.25), 0.55);
    cairo_save(cr);
    cairo_translate(cr, 29, y + bh / 2);
    cairo_rotate(cr, tilt * M_PI / 180);
    drawDieBody(cr, -20, -21, 40, pips);
    cairo_restore(cr);
}

void drawShieldBadge(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    PathFn shield = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx, 6);
        cairo_curve_to(c, cx + 24, 14, cx + 34, 12, w - 6, 12);
        cairo_curve_to(c, w - 4, 50, w - 14, 74, cx, h - 8);
        cairo_curve_to(c, 14, 74, 4, 50, 6, 12);
        cairo_curve_to(c, cx - 34, 12, cx - 24, 14, cx, 6);
        cairo_close_path(c);
    };
    dropShadow(cr, shield, 0, 3, 5, 0.3);
    drawShaded(cr, shield, tonesOf(pal::kRim), {3, 4, 2});
    cairo_save(cr);
    cairo_translate(cr, cx, h / 2.0);
    cairo_scale(cr, 0.82, 0.82);
    cairo_translate(cr, -cx, -h / 2.0);
    drawShaded(cr, shield, tonesOf(pal::kBonus), {1.5, 7, 4});
    cairo_restore(cr);
    // A white star on the shield, drawn faint so a "+0" written over it stays readable.
    cairo_new_path(cr);
    pathStar(cr, cx, h * 0.47, 26, 11, 5, 3);
    setColor(cr, pal::kWhite, 0.45);
    cairo_fill(cr);
}

void drawTvBadge(cairo_t* cr, int w, int h) {
    const double x = 8;
    const double y = 26;
    const double bw = w - 16;
    const double bh = h - 40;
    // Antennas first, behind the set.
    cairo_save(cr);
    setColor(cr, pal::kOutline);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, w / 2.0, y + 4);
    cairo_line_to(cr, w / 2.0 - 18, 8);
    cairo_move_to(cr, w / 2.0, y + 4);
    cairo_line_to(cr, w / 2.0 + 20, 10);
    cairo_stroke(cr);
    setColor(cr, hex(0xB7ACD6));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, w / 2.0, y + 4);
    cairo_line_to(cr, w / 2.0 - 18, 8);
    cairo_move_to(cr, w / 2.0, y + 4);
    cairo_line_to(cr, w / 2.0 + 20, 10);
    cairo_stroke(cr);
    cairo_restore(cr);
    drawShaded(cr, [](cairo_t* c) { pathCircle(c, 32, 8, 6); }, tonesOf(pal::kMalus), {2.5, 2, 1});
    drawShaded(cr, [w](cairo_t* c) { pathCircle(c, w / 2.0 + 20, 10, 6); }, tonesOf(pal::kMalus),
               {2.5, 2, 1});
    // Feet, body, screen.
    for (int side = -1; side <= 1; side += 2) {
        PathFn foot = [=](cairo_t* c) { pathRoundedRect(c, w / 2.0 + side * 26 - 7, y + bh - 6, 14, 16, 4); };
        drawShaded(cr, foot, tonesOf(darker(pal::kMalus, 0.3)), {3, 2, 0});
    }
    PathFn body = [=](cairo_t* c) { pathRoundedRect(c, x, y, bw, bh, cornerRadius(bw, bh) * 1.4); };
    dropShadow(cr, body, 0, 3, 5, 0.3);
    drawShaded(cr, body, tonesOf(pal::kMalus), {3, 6, 4});
    PathFn screen = [=](cairo_t* c) { pathRoundedRect(c, x + 9, y + 8, bw - 34, bh - 16, 10); };
    fillVertical(cr, screen, y + 8, hex(0x9FE3FF), y + bh - 8, hex(0x3A8DD6));
    cairo_save(cr);
    cairo_new_path(cr);
    screen(cr);
    cairo_clip(cr);
    // A sleepy "z z" on the screen: the player skips a turn.
    drawText(cr, "z", Font::Rounded, 22, x + 24, y + bh / 2 + 4, 20, 20, pal::kWhite, 1.5);
    drawText(cr, "z", Font::Rounded, 30, x + 42, y + bh / 2 - 4, 26, 26, pal::kWhite, 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 9, y + 30);
    cairo_line_to(cr, x + 34, y + 8);
    cairo_line_to(cr, x + 46, y + 8);
    cairo_line_to(cr, x + 9, y + 40);
    cairo_close_path(cr);
    setColor(cr, pal::kWhite, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    strokeOutline(cr, screen, 2.5);
    for (int i = 0; i < 2; ++i) {
        drawShaded(cr, [=](cairo_t* c) { pathCircle(c, x + bw - 13, y + 18 + i * 18, 5); },
                   tonesOf(pal::kRim), {2, 1.5, 1});
    }
}

void drawLollipopBadge(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    const double cy = 40;
    const double r = 32;
    // Stick.
    PathFn stick = [=](cairo_t* c) { pathRoundedRect(c, cx - 5, cy + 10, 10, h - cy - 14, 5); };
    drawShaded(cr, stick, {pal::kWhite, hex(0xD9D2EE), pal::kWhite}, {3, 3, 0});
    PathFn candy = [=](cairo_t* c) { pathCircle(c, cx, cy, r); };
    dropShadow(cr, candy, 0, 3, 5, 0.3);
    fillPath(cr, candy, hex(0xFF7FB0));
    // The swirl: a white spiral stripe.
    cairo_save(cr);
    cairo_new_path(cr);
    candy(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    for (int i = 0; i <= 180; ++i) {
        const double t = i / 180.0;
        const double a = t * 3.2 * 2 * M_PI;
        const double rr = t * r;
        const double px = cx + std::cos(a) * rr;
        const double py = cy + std::sin(a) * rr;
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    setColor(cr, pal::kWhite);
    cairo_set_line_width(cr, 6.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Shade the lower right, light the upper left, like every other shape.
    cairo_push_group(cr);
    cairo_new_path(cr);
    candy(cr);
    setColor(cr, hex(0x8A1F5A), 0.28);
    cairo_fill(cr);
    cairo_new_path(cr);
    pathCircle(cr, cx - 6, cy - 6, r);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_new_path(cr);
    pathEllipse(cr, cx - 12, cy - 15, 9, 6);
    setColor(cr, pal::kWhite, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
    strokeOutline(cr, candy, 3);
    // A ribbon bow where the stick meets the candy.
    for (int side = -1; side <= 1; side += 2) {
        PathFn wing = [=](cairo_t* c) {
            pathRoundedPolygon(
                c, {{cx, cy + r + 2}, {cx + side * 18, cy + r - 8}, {cx + side * 18, cy + r + 12}}, 3);
        };
        drawShaded(cr, wing, tonesOf(pal::kBonus), {2.5, 2, 1});
    }
    drawShaded(cr, [=](cairo_t* c) { pathCircle(c, cx, cy + r + 2, 5); }, tonesOf(pal::kBonus), {2.5, 1, 1});
}

} // namespace

PictureList dicePictures() {
    PictureList list;
    // The dice of the dice dialog, alone in the middle of the screen: 180 square leaves the stop
    // hint (205 under the centre) and the modifier badge (240 to the right, 150 wide) clear.
    for (int v = 1; v <= 6; ++v) {
        list.push_back({"dice_" + std::to_string(v) + ".png", 180, 180, PictureGroup::Ui,
                        [v](cairo_t* cr, int w, int) { drawDieFace(cr, w, v); }});
    }
    // The plate under the dice (300) and the glow turning behind it (420, reaching under the badge).
    list.push_back({"dice_back.png", 300, 300, PictureGroup::Ui, drawDiceBack});
    list.push_back({"dice_effect.png", 420, 420, PictureGroup::Ui, drawDiceEffect});
    // The modifier badges carry a label 92 × 58 at (53, 20): 150 × 100 puts the label on the right
    // part with 5 to spare and leaves the left 53 for the small die.
    list.push_back({"dice_bonus.png", 150, 100, PictureGroup::Ui,
                    [](cairo_t* cr, int w, int h) { drawModifierBadge(cr, w, h, pal::kBonus, 6, -12); }});
    list.push_back({"dice_malus.png", 150, 100, PictureGroup::Ui,
                    [](cairo_t* cr, int w, int h) { drawModifierBadge(cr, w, h, pal::kMalus, 1, 12); }});
    // The shield also carries "+0" when it saved a lost game, in the same 92 × 58 box but at (0, 20):
    // 92 wide centres that label on the shield. TV and lollipop stand 150 right of the modifier badge
    // in the dice dialog: 100 square.
    list.push_back({"dice_shield.png", 92, 100, PictureGroup::Ui, drawShieldBadge});
    list.push_back({"dice_tv.png", 100, 100, PictureGroup::Ui, drawTvBadge});
    list.push_back({"dice_lollipop.png", 100, 100, PictureGroup::Ui, drawLollipopBadge});
    return list;
}

} // namespace assetgen
