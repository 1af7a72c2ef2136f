#include "BrandPictures.hpp"

#include "Canvas.hpp"
#include "SpacePictures.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

// The game's name and a short line under it, in each of the game's nine languages. The name is
// written in the script of the language (Cyrillic, Arabic, Devanagari), as players would read it.
struct TitleText {
    const char* code;
    const char* name;
    const char* line;
    Font font;
};

const TitleText kTitles[] = {
    {"en", "Kinquest", "Family Board Game", Font::Rounded},
    {"fr", "Kinquest", "Jeu de plateau en famille", Font::Rounded},
    {"it", "Kinquest", "Gioco da tavolo per famiglie", Font::Rounded},
    {"de", "Kinquest", "Familien-Brettspiel", Font::Rounded},
    {"es", "Kinquest", "Juego de mesa familiar", Font::Rounded},
    {"pt", "Kinquest", "Jogo de tabuleiro em família", Font::Rounded},
    {"ru", "Кинквест", "Семейная настольная игра", Font::Rounded},
    {"ar", "كينكويست", "لعبة لوحية عائلية", Font::Arabic},
    {"hi", "किनक्वेस्ट", "पारिवारिक बोर्ड गेम", Font::Devanagari},
};

const Tones kGold = tonesOf(pal::kRim);

// A ribbon banner with folded ends, centred on (cx, cy).
void drawRibbon(cairo_t* cr, double cx, double cy, double w, double h, const Tones& tones) {
    for (int side = -1; side <= 1; side += 2) {
        const double x0 = cx + side * (w / 2 - 6);
        const double x1 = cx + side * (w / 2 + h * 0.7);
        PathFn tail = [=](cairo_t* c) {
            pathRoundedPolygon(c,
                               {{x0, cy - h / 2 + 6},
                                {x1, cy - h / 2 + 6},
                                {x1 - side * h * 0.3, cy + 6},
                                {x1, cy + h / 2 + 6},
                                {x0, cy + h / 2 + 6}},
                               3);
        };
        drawShaded(cr, tail, {tones.shadow, darker(tones.shadow), tones.base}, {3, 3, 0});
    }
    PathFn band = [=](cairo_t* c) { pathRoundedRect(c, cx - w / 2, cy - h / 2, w, h, h * 0.18); };
    dropShadow(cr, band, 0, 3, 5, 0.3);
    drawShaded(cr, band, tones, {3, 4, 3});
}

void drawTitle(cairo_t* cr, int w, int h, const TitleText& t) {
    // Letters keep at least 6 % of the picture from its edges.
    const double mx = w * 0.07;
    const double top = h * 0.07;
    drawTitleLettering(cr, t.name, t.font, w / 2.0, top + (h * 0.66) / 2, w - 2 * mx, h * 0.6);
    const double ribbonW = w * 0.56;
    const double ribbonY = h * 0.82;
    drawRibbon(cr, w / 2.0, ribbonY, ribbonW, h * 0.22, pal::kPurple);
    drawText(cr, t.line, t.font, 40, w / 2.0, ribbonY, ribbonW - 24, h * 0.15, pal::kWhite, 2.5);
    Rng rng(static_cast<std::uint64_t>(w) + static_cast<std::uint64_t>(t.code[0]) * 7 + t.code[1]);
    const double spots[][2] = {{0.1, 0.2}, {0.9, 0.18}, {0.16, 0.8}, {0.86, 0.78}};
    for (const auto& s : spots) {
        sparkle(cr, w * s[0] + rng.uniform(-8, 8), h * s[1] + rng.uniform(-4, 4), rng.uniform(9, 14),
                pal::kStar);
    }
}

// The crew's emblem: a ringed planet with a rocket on its orbit, in a gold medallion of radius r.
void drawCrewEmblem(cairo_t* cr, double cx, double cy, double r) {
    PathFn medal = [=](cairo_t* c) { pathCircle(c, cx, cy, r); };
    dropShadow(cr, medal, 0, r * 0.06, r * 0.1, 0.35);
    drawShaded(cr, medal, kGold, {3, r * 0.06, r * 0.04});
    PathFn inner = [=](cairo_t* c) { pathCircle(c, cx, cy, r * 0.86); };
    cairo_save(cr);
    cairo_new_path(cr);
    inner(cr);
    cairo_clip(cr);
    cairo_translate(cr, cx - r, cy - r);
    drawSpace(cr, static_cast<int>(2 * r), static_cast<int>(2 * r), 5150);
    drawPlanet(cr, 2, r * 0.92, r * 1.12, r * 0.34);
    cairo_restore(cr);
    strokeOutline(cr, inner, 2.5);
    // The orbit and a little rocket on it.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    cairo_new_path(cr);
    pathEllipse(cr, 0, 0, r * 0.7, r * 0.3);
    setColor(cr, pal::kStar, 0.8);
    cairo_set_line_width(cr, std::max(2.0, r * 0.025));
    const double dash[] = {r * 0.06, r * 0.05};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
    const double rx = cx + r * 0.5;
    const double ry = cy - r * 0.42;
    cairo_save(cr);
    cairo_translate(cr, rx, ry);
    cairo_rotate(cr, 0.75);
    const double s = r * 0.01;
    drawShaded(cr,
               [=](cairo_t* c) {
                   pathRoundedPolygon(c, {{0, -22 * s}, {9 * s, 8 * s}, {-9 * s, 8 * s}}, 6 * s);
               },
               tonesOf(pal::kMalus), {2.5, 0, 0});
    drawShaded(cr, [=](cairo_t* c) { pathEllipse(c, 0, -4 * s, 8 * s, 20 * s); }, tonesOf(pal::kWhite),
               {2.5, 3 * s, 0});
    drawShaded(cr, [=](cairo_t* c) { pathCircle(c, 0, -8 * s, 4 * s); }, tonesOf(pal::kBonus), {2, 0, 0});
    radialGlow(cr, 0, 20 * s, 12 * s, pal::kGlow, 0.9);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        sparkle(cr, cx - r * 0.5 + i * r * 0.22, cy - r * 0.55 + (i % 2) * r * 0.12, r * 0.07, pal::kStar);
    }
}

// "KINQUEST CREW": the emblem over a ribbon carrying the name.
void drawCrewLogo(cairo_t* cr, int w, int h, double emblemR, double ribbonY, double ribbonH) {
    drawCrewEmblem(cr, w / 2.0, emblemR + h * 0.06, emblemR);
    drawRibbon(cr, w / 2.0, ribbonY, w * 0.7, ribbonH, pal::kPurple);
    drawText(cr, "KINQUEST CREW", Font::Rounded, ribbonH, w / 2.0, ribbonY + 1, w * 0.62, ribbonH * 0.62,
             pal::kWhite, 3);
}

// The studio's mark: a planet "O" on its orbit beside the name.
void drawStudioLogo(cairo_t* cr, int w, int h) {
    const double px = w * 0.2;
    const double py = h * 0.47;
    const double r = h * 0.26;
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -0.4);
    cairo_new_path(cr);
    cairo_rectangle(cr, -2 * r, -2 * r, 4 * r, 2 * r);
    cairo_clip(cr);
    strokeOutline(
        cr, [=](cairo_t* c) { pathEllipse(c, 0, 0, r * 1.6, r * 0.5); }, 9);
    strokeOutline(
        cr, [=](cairo_t* c) { pathEllipse(c, 0, 0, r * 1.6, r * 0.5); }, 4, pal::kAmber);
    cairo_restore(cr);
    drawShaded(cr, [=](cairo_t* c) { pathCircle(c, px, py, r); }, tonesOf(pal::kNebula),
               {4, r * 0.14, r * 0.09});
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -0.4);
    cairo_new_path(cr);
    cairo_rectangle(cr, -2 * r, 0, 4 * r, 2 * r);
    cairo_clip(cr);
    strokeOutline(
        cr, [=](cairo_t* c) { pathEllipse(c, 0, 0, r * 1.6, r * 0.5); }, 9);
    strokeOutline(
        cr, [=](cairo_t* c) { pathEllipse(c, 0, 0, r * 1.6, r * 0.5); }, 4, pal::kAmber);
    cairo_restore(cr);
    drawShaded(cr, [=](cairo_t* c) { pathCircle(c, px + r * 1.45, py - r * 0.75, r * 0.16); },
               tonesOf(pal::kBonus), {3, 2, 1});
    const double tx = w * 0.63;
    PathFn name = textInBox("Orbitville", Font::Rounded, 120, tx, h * 0.42, w * 0.56, h * 0.34);
    strokeOutline(cr, name, 6, pal::kOutline);
    fillPath(cr, name, pal::kDeep);
    PathFn games = textInBox("G A M E S", Font::Rounded, 60, tx, h * 0.7, w * 0.34, h * 0.12);
    fillPath(cr, games, pal::kNebula);
}

void drawLoading(cairo_t* cr, int w, int h) {
    drawSpace(cr, w, h, 4040);
    // Planets of the five boards round the edges.
    const double planets[5][3] = {
        {0.1, 0.25, 60}, {0.85, 0.22, 52}, {0.8, 0.75, 70}, {0.2, 0.78, 38}, {0.55, 0.1, 30}};
    for (int i = 0; i < 5; ++i) {
        drawPlanet(cr, i + 1, w * planets[i][0], h * planets[i][1], planets[i][2]);
    }
    radialGlow(cr, w / 2.0, h * 0.42, 380, pal::kNebula, 0.55);
    drawCrewEmblem(cr, w / 2.0, h * 0.2, 70);
    drawTitleLettering(cr, "Kinquest", Font::Rounded, w / 2.0, h * 0.5, 720, 170);
    // A dark pill behind the game's "Loading ..." label (500 × 50 at 100 above the bottom).
    PathFn pill = [=](cairo_t* c) { pathRoundedRect(c, w / 2.0 - 270, h - 100 - 32, 540, 64, 32); };
    fillPath(cr, pill, pal::kNight, 0.6);
    strokeOutline(cr, pill, 2, pal::kPurple.highlight, 0.6);
}

} // namespace

void drawTitleLettering(cairo_t* cr, const std::string& text, Font font, double cx, double cy, double w,
                        double h) {
    // The lip and edge widths follow the lettering's height (7 % and 5 %), so small titles stay crisp.
    PathFn face = textInBox(text, font, 200, cx, cy, w, h);
    TextShape probe = shapeText(text, font, 200);
    const double scale = std::min({1.0, w / probe.width(), h / probe.height()});
    const double size = probe.height() * scale;
    const double lip = std::max(3.0, size * 0.06);
    const double edge = std::max(3.0, size * 0.05);
    PathFn low = [=](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 0, lip);
        face(c);
        cairo_restore(c);
    };
    dropShadow(cr, low, 0, lip * 0.8, lip * 1.5, 0.4);
    strokeOutline(cr, low, edge * 2);
    strokeOutline(cr, face, edge * 2);
    fillPath(cr, low, hex(0xB86E00));
    fillVertical(cr, face, cy - size / 2, hex(0xFFE58A), cy + size / 2, pal::kAmber);
    // Gloss on the upper edges of the letters.
    cairo_push_group(cr);
    fillPath(cr, face, pal::kWhite);
    cairo_save(cr);
    cairo_translate(cr, lip * 0.35, lip * 0.55);
    cairo_new_path(cr);
    face(cr);
    cairo_restore(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.7);
}

void drawIconPicture(cairo_t* cr, int w, int h) {
    const double m = w * 0.04;
    PathFn tile = [=](cairo_t* c) { pathRoundedRect(c, m, m, w - 2 * m, h - 2 * m, w * 0.2); };
    cairo_save(cr);
    cairo_new_path(cr);
    tile(cr);
    cairo_clip(cr);
    drawSpace(cr, w, h, 9);
    drawPlanet(cr, 2, w * 0.72, h * 0.28, w * 0.11);
    drawPlanet(cr, 1, w * 0.2, h * 0.78, w * 0.07);
    cairo_restore(cr);
    strokeOutline(cr, tile, w * 0.012);
    drawTitleLettering(cr, "K", Font::Rounded, w / 2.0, h * 0.53, w * 0.6, h * 0.6);
}

PictureList brandPictures() {
    PictureList list;
    // The title is shown at 0.8 centred 210 under the top, between the logo (above 486) and the
    // multi-player button (top at 378), and beside the side buttons (150 in from each edge):
    // 760 × 140 becomes 608 × 112. Only the main menu shows a title, one language at a time, so the
    // nine titles are files of their own rather than atlas frames that would all stay loaded.
    for (const TitleText& t : kTitles) {
        list.push_back({std::string("title_") + t.code + ".png", 760, 140, PictureGroup::Loose,
                        [&t](cairo_t* cr, int w, int h) { drawTitle(cr, w, h, t); }});
    }
    // The menu's logo hangs from the top at 0.8 and must end above the title (486): 400 × 180.
    list.push_back({"logo.png", 400, 180, PictureGroup::Ui,
                    [](cairo_t* cr, int w, int h) { drawCrewLogo(cr, w, h, 62, h * 0.78, 50); }});
    // The splash pictures are files of their own, shown centred before the atlases are loaded: the
    // crew's logo and the studio's logo on white, the loading picture full screen (as wide as the
    // space strip; the game writes "Loading ..." 100 above its bottom).
    list.push_back({"zblogo.png", 560, 400, PictureGroup::Loose,
                    [](cairo_t* cr, int w, int h) { drawCrewLogo(cr, w, h, 130, h * 0.8, 72); }});
    list.push_back({"ovlogo.webp", 600, 260, PictureGroup::Loose, drawStudioLogo});
    list.push_back({"Loading.webp", 1440, 640, PictureGroup::Loose, drawLoading});
    // The app icon, for the window and the desktop.
    list.push_back({"icon.png", 512, 512, PictureGroup::Loose, drawIconPicture});
    return list;
}

} // namespace assetgen
