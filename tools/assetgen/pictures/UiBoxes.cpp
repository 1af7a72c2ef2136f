#include "UiBoxes.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Space a box keeps around its panel for the drop shadow and the outline.
constexpr double kMargin = 10;

const Tones kGold = tonesOf(pal::kRim);

void drawBox(cairo_t* cr, int w, int h) {
    drawPanel(cr, kMargin, kMargin - 3, w - 2 * kMargin, h - 2 * kMargin);
}

// The text field of the player editor: a dark inset well in a light rim.
void drawNameBox(cairo_t* cr, int w, int h) {
    const double x = 5;
    const double y = 4;
    const double bw = w - 10;
    const double bh = h - 10;
    const double r = cornerRadius(bw, bh);
    PathFn outer = [=](cairo_t* c) { pathRoundedRect(c, x, y, bw, bh, r); };
    dropShadow(cr, outer, 0, 3, 5, 0.3);
    fillPath(cr, outer, pal::kPurple.highlight);
    PathFn well = [=](cairo_t* c) { pathRoundedRect(c, x + 5, y + 5, bw - 10, bh - 10, r - 4); };
    fillVertical(cr, well, y + 5, darker(pal::kDeep, 0.3), y + bh - 5, pal::kDeep);
    // Inner shadow along the top of the well: it reads as sunk into the rim.
    cairo_save(cr);
    cairo_new_path(cr);
    well(cr);
    cairo_clip(cr);
    PathFn lip = [=](cairo_t* c) { pathRoundedRect(c, x + 5, y - 8, bw - 10, 18, 8); };
    dropShadow(cr, lip, 0, 2, 6, 0.5);
    cairo_restore(cr);
    strokeOutline(cr, well, 1.5);
    strokeOutline(cr, outer, 3);
}

// A band across the screen. It is stretched horizontally to the window, so it is uniform along x;
// its rims (dark outline, then gold) run along the top and bottom edges.
void drawBand(cairo_t* cr, int w, int h, const Tones& body) {
    const double edge = 8; // room for the soft shadow outside the rims
    const double top = edge + 7;
    const double bottom = h - edge - 7;
    PathFn shape = [=](cairo_t* c) { cairo_rectangle(c, -20, top, w + 40, bottom - top); };
    PathFn outer = [=](cairo_t* c) { cairo_rectangle(c, -20, top - 7, w + 40, bottom - top + 14); };
    dropShadow(cr, outer, 0, 3, 7, 0.3);
    strokeOutline(cr, shape, 14);
    strokeOutline(cr, shape, 8, pal::kRim);
    // The body: a light strip under the top rim, the base colour deepening towards the bottom,
    // slightly see-through so the scene behind still shows; faint horizontal lines give it a weave
    // that survives the horizontal stretch.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    const double t = 14.0 / (bottom - top);
    cairo_pattern_add_color_stop_rgba(g, 0, body.highlight.r, body.highlight.g, body.highlight.b, 0.95);
    cairo_pattern_add_color_stop_rgba(g, t, body.highlight.r, body.highlight.g, body.highlight.b, 0.93);
    cairo_pattern_add_color_stop_rgba(g, t + 0.001, body.base.r, body.base.g, body.base.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.55, body.base.r, body.base.g, body.base.b, 0.88);
    cairo_pattern_add_color_stop_rgba(g, 1, body.shadow.r, body.shadow.g, body.shadow.b, 0.94);
    cairo_new_path(cr);
    shape(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 2);
    for (double y = top + 30; y < bottom - 12; y += 22) {
        setColor(cr, pal::kWhite, 0.06);
        cairo_move_to(cr, -20, y);
        cairo_line_to(cr, w + 20, y);
        cairo_stroke(cr);
    }
    // A thin light line just inside each rim, and a faint sheen down the middle.
    cairo_set_line_width(cr, 2);
    setColor(cr, pal::kWhite, 0.35);
    cairo_move_to(cr, -20, top + 3);
    cairo_line_to(cr, w + 20, top + 3);
    cairo_stroke(cr);
    setColor(cr, pal::kOutline, 0.25);
    cairo_move_to(cr, -20, bottom - 2);
    cairo_line_to(cr, w + 20, bottom - 2);
    cairo_stroke(cr);
}

// The game bar's tabs share one vertical colour ramp measured from the picture's top, so that the
// lateral tabs (stretched along x) and the central tab meet without a seam.
constexpr double kTabRim = 82; // bottom edge of the lateral tabs (inside their rims)

void fillTabBody(cairo_t* cr, const PathFn& shape) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 128);
    const Tones& p = pal::kPurple;
    cairo_pattern_add_color_stop_rgb(g, 0, p.shadow.r, p.shadow.g, p.shadow.b);
    cairo_pattern_add_color_stop_rgb(g, 0.3, p.base.r, p.base.g, p.base.b);
    cairo_pattern_add_color_stop_rgb(g, 0.62, p.base.r, p.base.g, p.base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, p.highlight.r, p.highlight.g, p.highlight.b);
    cairo_new_path(cr);
    shape(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void drawTabLateral(cairo_t* cr, int w, int h) {
    (void)h;
    PathFn shape = [=](cairo_t* c) { cairo_rectangle(c, -20, -20, w + 40, kTabRim + 20); };
    PathFn outer = [=](cairo_t* c) { cairo_rectangle(c, -20, -20, w + 40, kTabRim + 27); };
    dropShadow(cr, outer, 0, 2, 4, 0.3);
    strokeOutline(cr, shape, 14);
    strokeOutline(cr, shape, 8, pal::kRim);
    fillTabBody(cr, shape);
}

void drawTabCentral(cairo_t* cr, int w, int h) {
    const double bulge = h - 13; // the tab's lower edge inside its rims
    const double inset = 34;
    PathFn top = [=](cairo_t* c) { cairo_rectangle(c, -20, -20, w + 40, kTabRim + 20); };
    PathFn body = [=](cairo_t* c) {
        const double r = 30;
        pathRoundedRect(c, inset, -40, w - 2 * inset, bulge + 40, r);
    };
    PathFn both = [=](cairo_t* c) {
        top(c);
        body(c);
    };
    PathFn outer = [=](cairo_t* c) {
        cairo_rectangle(c, -20, -20, w + 40, kTabRim + 27);
        pathRoundedRect(c, inset - 7, -40, w - 2 * inset + 14, bulge + 47, 37);
    };
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    dropShadow(cr, outer, 0, 2, 4, 0.3);
    // Strokes of both shapes, then both fills over them: only the outer edge of the union keeps
    // its outline and rim.
    strokeOutline(cr, top, 14);
    strokeOutline(cr, body, 14);
    strokeOutline(cr, top, 8, pal::kRim);
    strokeOutline(cr, body, 8, pal::kRim);
    fillTabBody(cr, both);
    // A soft inner glow behind where the player's name sits.
    radialGlow(cr, w / 2.0, 58, 150, pal::kPurple.highlight, 0.35);
}

} // namespace

void drawPanel(cairo_t* cr, double x, double y, double w, double h, const Tones& body) {
    const double r = cornerRadius(w, h);
    const double rim = std::clamp(0.022 * std::min(w, h), 5.0, 8.0);
    PathFn outer = [=](cairo_t* c) { pathRoundedRect(c, x, y, w, h, r); };
    PathFn inner = [=](cairo_t* c) {
        pathRoundedRect(c, x + rim, y + rim, w - 2 * rim, h - 2 * rim, r - rim);
    };
    dropShadow(cr, outer, 0, 5, 10, 0.3);
    drawShaded(cr, outer, kGold, {3.0, 2.5, 1.5});
    drawShaded(cr, inner, body,
               {1.5, std::min(14.0, 0.035 * std::min(w, h)), std::min(8.0, 0.022 * std::min(w, h))});
    // A faint sheen over the upper part and a few dim stars: the boxes float in space.
    cairo_save(cr);
    cairo_new_path(cr);
    inner(cr);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.14);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_translate(cr, x, y);
    Rng rng(static_cast<std::uint64_t>(w * 7919 + h));
    for (int i = 0; i < static_cast<int>(w * h / 9000); ++i) {
        const double sx = rng.uniform(rim * 3, w - rim * 3);
        const double sy = rng.uniform(rim * 3, h - rim * 3);
        if (rng.uniform(0, 1) < 0.25) {
            sparkle(cr, sx, sy, rng.uniform(3, 6), pal::kStar, 0.22);
        } else {
            cairo_new_path(cr);
            pathCircle(cr, sx, sy, rng.uniform(0.6, 1.3));
            setColor(cr, pal::kStar, 0.22);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

PictureList boxPictures() {
    auto box = [](std::string name, int w, int h) {
        return PictureSpec{std::move(name), w, h, PictureGroup::Ui,
                           [](cairo_t* cr, int bw, int bh) { drawBox(cr, bw, bh); }};
    };
    PictureList list;
    // The dialog body. Its title (520 × 50 at y 310) and text (520 × 90 at y 200) are centred in it,
    // the close button sits 137 above and 225 left of its centre and the main button (100 high) 120
    // below it: 600 wide leaves 40 beside the 520-wide labels; 400 high puts the title 65 under the
    // top edge, the close button inside the top-left corner and the main button on the lower edge.
    list.push_back(box("box_purple_big.png", 600, 400));
    // The turn, bonus and result dialogs: title at y 260..270, text at 130..210, a 150 × 100 badge at
    // 175 and the main button 110 under the centre. The player's portrait (180 wide) stands 340
    // beside the centre, so the box may be at most about 500 wide: 480 × 320.
    list.push_back(box("box_purple_mid.png", 480, 320));
    // The tutorial bubble (text 220 × 200 at (20, 20), a half-size close button at (30, 250)) and the
    // standings box (podium 228 wide at y 90..170, bars at 34 and 70, winner at 190): 260 × 280.
    list.push_back(box("box_purple_small.png", 260, 280));
    // The pause dialog: title at y 290, the row of four 90-wide buttons at the centre + 30 (390 wide
    // with its gaps), "Continue" 75 under the centre: 480 × 360 holds the row with 45 to spare and
    // keeps the title clear of the buttons.
    list.push_back(box("box_pause.png", 480, 360));
    // The help text box and the toast: the label is 760 × 106 at (10, 64) (the toast's "20 narrower
    // and 74 lower than the box"), so the box is 780 × 180.
    list.push_back(PictureSpec{"box_text.png", 780, 180, PictureGroup::Ui, [](cairo_t* cr, int w, int h) {
                                   drawPanel(
                                       cr, 6, 4, w - 12, h - 12,
                                       {pal::kPurple.shadow, darker(pal::kPurple.shadow), pal::kPurple.base});
                               }});
    // The card of an item type no list knows: as big as a character card (156 × 156).
    list.push_back(box("box_small.png", 156, 156));
    // The player editor's text field, 407 × 82 as the editor asks.
    list.push_back({"box_name.png", 407, 82, PictureGroup::Ui, drawNameBox});
    // The green band behind the turn, tile and result dialogs, stretched to the window's width. The
    // difficulty cards stand at the centre ± 180 (173 high) and the minigame grid at ± 160 (156
    // high): 520 high covers the grid and most of the cards, with the rims just outside them.
    list.push_back({"band_green.png", 100, 520, PictureGroup::Ui,
                    [](cairo_t* cr, int w, int h) { drawBand(cr, w, h, pal::kGreen); }});
    // The purple band behind the lists, stretched to W × 330 (and W × 225): drawn at 330 high.
    list.push_back({"band_purple.png", 100, 330, PictureGroup::Ui,
                    [](cairo_t* cr, int w, int h) { drawBand(cr, w, h, pal::kPurple); }});
    // The game bar (128 high, its top 27 above the screen): the central tab carries the name
    // (200 × 35 at y 61..96 of the bar), the subtitle (480 wide) and the row of up to five tokens
    // (84 × 5 − 25 = 395 wide at the bottom), and its middle minus 200 is a tap area: 520 × 128.
    list.push_back({"tab_central.png", 520, 128, PictureGroup::Ui, drawTabCentral});
    // The lateral tabs are stretched along x to reach the screen's edges; the pause and turn buttons
    // hang from their lower rim (centred 28 above the bar's bottom): 64 × 90.
    list.push_back({"tab_lateral.png", 64, 90, PictureGroup::Ui, drawTabLateral});
    return list;
}

} // namespace assetgen
