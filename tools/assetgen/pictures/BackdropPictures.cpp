#include "BackdropPictures.hpp"

#include "Canvas.hpp"
#include "SpacePictures.hpp"

#include <cmath>

namespace assetgen {

namespace {

// A drifting tile over its background colour. The game turns tiles by 45 degrees, so the star is
// drawn turned back by 45 degrees and stands upright on screen.
void drawTile(cairo_t* cr, int w, int h, Rgb layer) {
    const double m = 6;
    PathFn tile = [=](cairo_t* c) { pathRoundedRect(c, m, m, w - 2 * m, h - 2 * m, cornerRadius(w, h)); };
    fillPath(cr, tile, darker(layer, 0.09));
    strokeOutline(
        cr,
        [=](cairo_t* c) {
            pathRoundedRect(c, m + 5, m + 5, w - 2 * m - 10, h - 2 * m - 10, cornerRadius(w, h) - 4);
        },
        3, lighter(layer, 0.45), 0.8);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, -M_PI / 4);
    cairo_new_path(cr);
    pathStar(cr, 0, 0, w * 0.24, w * 0.11, 5, 3);
    setColor(cr, lighter(layer, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Kinds 5 and 7: a radial backdrop, and a spiral of rays turning over it.
void drawRadialBack(cairo_t* cr, int w, int h, Rgb inner, Rgb outer) {
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w * 0.72);
    cairo_pattern_add_color_stop_rgb(g, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(g, 1, outer.r, outer.g, outer.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void drawSpiral(cairo_t* cr, int w, int h, Rgb colour) {
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = w * 0.71;
    const int arms = 12;
    for (int i = 0; i < arms; ++i) {
        // Each arm is a curved wedge: its edges bend as they leave the centre.
        const double a0 = i * 2 * M_PI / arms;
        const double a1 = a0 + M_PI / arms;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        for (int k = 0; k <= 24; ++k) {
            const double t = k / 24.0;
            const double a = a0 + t * 0.9;
            cairo_line_to(cr, cx + std::cos(a) * r * t, cy + std::sin(a) * r * t);
        }
        for (int k = 24; k >= 0; --k) {
            const double t = k / 24.0;
            const double a = a1 + t * 0.9;
            cairo_line_to(cr, cx + std::cos(a) * r * t, cy + std::sin(a) * r * t);
        }
        cairo_close_path(cr);
        setColor(cr, colour, 0.22);
        cairo_fill(cr);
    }
    radialGlow(cr, cx, cy, w * 0.3, pal::kWhite, 0.35);
    (void)h;
}

// The theatre: a proscenium frame (valance, pillars, stage floor) round a clear opening, so the
// stage's colour and the cards show inside and the curtains pass behind the frame.
constexpr double kValance = 118; // the opening's top (the picture's y, down)
constexpr double kFloor = 566;   // the stage floor's front edge
constexpr double kPillar = 86;   // pillar width at each side

void drawTheatre(cairo_t* cr, int w, int h) {
    const Tones wood = tonesOf(hex(0x7A3FA0));
    const Tones velvet = tonesOf(hex(0xC43C5C));
    const Tones gold = tonesOf(pal::kRim);
    // Stage floor: planks in perspective.
    PathFn floor = [=](cairo_t* c) { cairo_rectangle(c, -10, kFloor - 40, w + 20, h - kFloor + 50); };
    fillVertical(cr, floor, kFloor - 40, hex(0xC98A55), h, hex(0x8A5530));
    cairo_save(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0x6A3F22), 0.6);
    for (int i = -12; i <= 12; ++i) {
        cairo_move_to(cr, w / 2.0 + i * 40, kFloor - 40);
        cairo_line_to(cr, w / 2.0 + i * 90, h);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    strokeOutline(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, -10, kFloor - 40);
            cairo_line_to(c, w + 10, kFloor - 40);
        },
        3);
    // Front edge of the stage with footlights.
    PathFn apron = [=](cairo_t* c) { cairo_rectangle(c, -10, kFloor + 30, w + 20, 30); };
    drawShaded(cr, apron, wood, {3, 6, 3});
    for (int i = 0; i < 9; ++i) {
        const double x = w * (i + 0.5) / 9;
        radialGlow(cr, x, kFloor + 30, 40, pal::kGlow, 0.5);
        drawShaded(cr, [=](cairo_t* c) { pathEllipse(c, x, kFloor + 32, 16, 7); }, tonesOf(pal::kGlow),
                   {2.5, 2, 0});
    }
    // Pillars.
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? -6 : w - kPillar + 6;
        PathFn pillar = [=](cairo_t* c) { cairo_rectangle(c, x, -10, kPillar, kFloor + 40); };
        drawShaded(cr, pillar, wood, {3, 12, 8});
        for (int k = 0; k < 2; ++k) {
            const double gx = x + 18 + k * (kPillar - 36);
            strokeOutline(
                cr,
                [=](cairo_t* c) {
                    cairo_move_to(c, gx, kValance);
                    cairo_line_to(c, gx, kFloor - 20);
                },
                6, pal::kOutline);
            strokeOutline(
                cr,
                [=](cairo_t* c) {
                    cairo_move_to(c, gx, kValance);
                    cairo_line_to(c, gx, kFloor - 20);
                },
                3, pal::kRim);
        }
        drawShaded(cr, [=](cairo_t* c) { cairo_rectangle(c, x - 6, kFloor - 24, kPillar + 12, 26); }, gold,
                   {3, 4, 2});
    }
    // The valance: a swagged velvet drape with a gold fringe along its lower edge.
    const int swags = 5;
    const double sw = w / static_cast<double>(swags);
    PathFn valance = [=](cairo_t* c) {
        cairo_move_to(c, -10, -10);
        cairo_line_to(c, w + 10, -10);
        cairo_line_to(c, w + 10, kValance - 30);
        for (int i = swags - 1; i >= 0; --i) {
            const double x0 = (i + 1) * sw;
            const double x1 = i * sw;
            cairo_curve_to(c, x0 - sw * 0.2, kValance + 18, x1 + sw * 0.2, kValance + 18, x1, kValance - 30);
        }
        cairo_close_path(c);
    };
    dropShadow(cr, valance, 0, 6, 10, 0.35);
    strokeOutline(cr, valance, 14);
    strokeOutline(cr, valance, 8, pal::kRim);
    drawShaded(cr, valance, velvet, {0, 10, 0});
    // Folds of the swags.
    cairo_save(cr);
    cairo_new_path(cr);
    valance(cr);
    cairo_clip(cr);
    for (int i = 0; i < swags; ++i) {
        for (int k = 1; k <= 2; ++k) {
            cairo_new_path(cr);
            const double x0 = i * sw;
            const double y = kValance - 30 - k * 22;
            cairo_move_to(cr, x0 + 10, y);
            cairo_curve_to(cr, x0 + sw * 0.3, y + 30, x0 + sw * 0.7, y + 30, x0 + sw - 10, y);
            setColor(cr, velvet.shadow, 0.8);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // Gold tassels between the swags. The middle stays plain: the minigame's title is written there.
    for (int i = 1; i < swags; ++i) {
        const double x = i * sw;
        drawShaded(cr, [=](cairo_t* c) { pathRoundedRect(c, x - 7, kValance - 34, 14, 36, 6); }, gold,
                   {3, 3, 2});
        drawShaded(cr, [=](cairo_t* c) { pathCircle(c, x, kValance - 36, 9); }, gold, {3, 2, 2});
    }
}

// A curtain half: velvet folds over the whole height, a gold fringe at the hem and a soft shadow
// along its inner (right) edge. The right curtain is this one mirrored.
void drawCurtain(cairo_t* cr, int w, int h) {
    const Tones velvet = tonesOf(hex(0xC43C5C));
    PathFn shape = [=](cairo_t* c) {
        cairo_move_to(c, -10, -10);
        cairo_line_to(c, w - 6, -10);
        // The inner edge sways a little, and the hem is scalloped.
        cairo_curve_to(c, w - 16, h * 0.35, w + 4, h * 0.65, w - 8, h - 34);
        const int scallops = 7;
        for (int i = 0; i < scallops; ++i) {
            const double x0 = (w - 8) - i * (w + 2.0) / scallops;
            const double x1 = x0 - (w + 2.0) / scallops;
            cairo_curve_to(c, x0 - 10, h - 10, x1 + 10, h - 10, x1, h - 34);
        }
        cairo_line_to(c, -10, h - 34);
        cairo_close_path(c);
    };
    fillPath(cr, shape, velvet.base);
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    // Folds: soft vertical bands of shadow and light.
    const int folds = 7;
    for (int i = 0; i < folds; ++i) {
        const double x = (i + 0.5) * w / folds;
        cairo_pattern_t* g = cairo_pattern_create_linear(x - w / folds / 2.0, 0, x + w / folds / 2.0, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, velvet.shadow.r, velvet.shadow.g, velvet.shadow.b, 0.0);
        cairo_pattern_add_color_stop_rgba(g, 0.3, velvet.highlight.r, velvet.highlight.g, velvet.highlight.b,
                                          0.55);
        cairo_pattern_add_color_stop_rgba(g, 0.75, velvet.shadow.r, velvet.shadow.g, velvet.shadow.b, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1, velvet.shadow.r, velvet.shadow.g, velvet.shadow.b, 0.0);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, x - w / folds / 2.0, 0, w / static_cast<double>(folds), h);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
    // Gold fringe along the hem: stroke under the shape, drawn as dark then gold bands.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -20, h - 70, w + 40, 80);
    cairo_clip(cr);
    strokeOutline(cr, shape, 16);
    strokeOutline(cr, shape, 10, pal::kRim);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -20, -20, w + 40, h - 50);
    cairo_clip(cr);
    strokeOutline(cr, shape, 3);
    cairo_restore(cr);
    fillPath(cr, shape, velvet.base, 0.0);
}

// The Holes field: an alien meadow under a starry sky; the holes are laid over it by the game.
void drawField(cairo_t* cr, int w, int h) {
    drawSpace(cr, w, h, 77);
    // Two distant hills and the meadow in front.
    const Rgb hills[] = {hex(0x2F6F8F), hex(0x2FA08A)};
    for (int k = 0; k < 2; ++k) {
        const double top = 115 + k * 38;
        PathFn hill = [=](cairo_t* c) {
            cairo_move_to(c, -10, h + 10);
            cairo_line_to(c, -10, top + 40);
            for (int i = 0; i <= 8; ++i) {
                const double x = i * w / 8.0;
                cairo_line_to(c, x, top + std::sin(i * 1.3 + k * 2) * 22);
            }
            cairo_line_to(c, w + 10, h + 10);
            cairo_close_path(c);
        };
        fillPath(cr, hill, hills[k]);
        strokeOutline(cr, hill, 3);
    }
    PathFn meadow = [=](cairo_t* c) {
        cairo_move_to(c, -10, h + 10);
        cairo_line_to(c, -10, 205);
        cairo_curve_to(c, w * 0.3, 182, w * 0.7, 222, w + 10, 198);
        cairo_line_to(c, w + 10, h + 10);
        cairo_close_path(c);
    };
    fillVertical(cr, meadow, 190, hex(0x5FD08A), h, hex(0x2E9A60));
    strokeOutline(cr, meadow, 3);
    // Light patches, grass tufts and little glowing flowers scattered over the meadow.
    Rng rng(91);
    cairo_save(cr);
    cairo_new_path(cr);
    meadow(cr);
    cairo_clip(cr);
    for (int i = 0; i < 14; ++i) {
        cairo_new_path(cr);
        pathEllipse(cr, rng.uniform(0, w), rng.uniform(240, h), rng.uniform(60, 140), rng.uniform(16, 34));
        setColor(cr, hex(0x8BE3A8), 0.25);
        cairo_fill(cr);
    }
    for (int i = 0; i < 70; ++i) {
        const double x = rng.uniform(0, w);
        const double y = rng.uniform(225, h - 5);
        const double s = 0.6 + (y - 225) / (h - 225.0) * 0.8;
        setColor(cr, hex(0x2A8A55));
        cairo_set_line_width(cr, 2.5 * s);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, x + b * 3 * s, y);
            cairo_line_to(cr, x + b * 7 * s, y - (9 - std::abs(b) * 3) * s);
        }
        cairo_stroke(cr);
    }
    const Rgb petals[] = {hex(0xFFD166), hex(0xF4A6C1), hex(0xFFF8E1), hex(0x9FE3FF)};
    for (int i = 0; i < 26; ++i) {
        const double x = rng.uniform(0, w);
        const double y = rng.uniform(235, h - 10);
        const double s = 0.7 + (y - 235) / (h - 235.0) * 0.7;
        const Rgb p = petals[rng.range(0, 3)];
        radialGlow(cr, x, y, 12 * s, p, 0.35);
        drawShaded(cr, [=](cairo_t* c) { pathStar(c, x, y, 6 * s, 3 * s, 5, 1.5 * s); }, tonesOf(p),
                   {1.5, 0, 0});
    }
    cairo_restore(cr);
}

} // namespace

PictureList backdropPictures() {
    PictureList list;
    // Drifting tiles step W / 6 apart (160 on a 960-wide window) and are turned by 45 degrees: a
    // 104 tile becomes a 147 diamond with a narrow seam of the background colour between tiles.
    const struct {
        const char* name;
        Rgb layer;
    } tiles[] = {{"back_red.png", hex(0xFEAFA2)},
                 {"back_cyan.png", hex(0xA1FFFE)},
                 {"back_purple.png", hex(0xFFA1F9)},
                 {"back_yellow.png", hex(0xFFEEA0)}};
    for (const auto& t : tiles) {
        list.push_back({t.name, 104, 104, PictureGroup::Scenery,
                        [layer = t.layer](cairo_t* cr, int w, int h) { drawTile(cr, w, h, layer); }});
    }
    // Kinds 5 and 7 scale picture and spiral by 1.4142 W / width to cover the window while turning:
    // smooth pictures, so 256 (backdrops) and 384 (spirals, whose soft ray edges show) suffice.
    list.push_back({"chest_background.png", 256, 256, PictureGroup::Scenery, [](cairo_t* cr, int w, int h) {
                        drawRadialBack(cr, w, h, hex(0xFFD166), hex(0xE07A1F));
                    }});
    list.push_back({"chest_spiral.png", 384, 384, PictureGroup::Scenery,
                    [](cairo_t* cr, int w, int h) { drawSpiral(cr, w, h, hex(0xFFF3B0)); }});
    list.push_back({"gameover_background.png", 256, 256, PictureGroup::Scenery,
                    [](cairo_t* cr, int w, int h) { drawRadialBack(cr, w, h, pal::kNebula, pal::kNight); }});
    list.push_back({"gameover_spiral.png", 384, 384, PictureGroup::Scenery,
                    [](cairo_t* cr, int w, int h) { drawSpiral(cr, w, h, hex(0xC9A7FF)); }});
    // The theatre is scaled to the window's width; at 960 × 640 it is shown at 1. Its opening
    // (x 86..874, y 118..566) holds the Who Is cards (150..801 × 139..501 on a 960 window) and the
    // Disappearing board (180..780 × 188..540).
    // The full-screen backdrops (theatre, curtain, field) are files of their own, loaded by their
    // scenes.
    list.push_back({"theatre.png", 960, 640, PictureGroup::Loose, drawTheatre});
    // A curtain half hangs with its inner edge on the middle and opens by 0.35 W, so it must cover
    // half the opening closed and still show a fold open: 520 × 640.
    list.push_back({"curtain.png", 520, 640, PictureGroup::Loose, drawCurtain});
    // The Holes field, scaled to the width: the holes (151 square, 200 × 150 apart, odd rows half a
    // step right, one extra on the left of row 1) span 951 × 450 centred, so 960 × 640 holds them
    // with the sky above for the title and the wanted characters.
    list.push_back({"whac.png", 960, 640, PictureGroup::Loose, drawField});
    return list;
}

} // namespace assetgen
