#include "ListCards.hpp"

#include "Canvas.hpp"
#include "Icons.hpp"

#include <cmath>

namespace assetgen {

namespace {

const Tones kGold = tonesOf(pal::kRim);

// A card body: gold rim, purple face, outline; the card fills the whole picture less the outline.
void drawCardBody(cairo_t* cr, int w, int h) {
    const double r = cornerRadius(w, h);
    PathFn outer = [=](cairo_t* c) { pathRoundedRect(c, 1.5, 1.5, w - 3, h - 3, r); };
    PathFn inner = [=](cairo_t* c) { pathRoundedRect(c, 5.5, 5.5, w - 11, h - 11, r - 4); };
    drawShaded(cr, outer, kGold, {3, 2, 1.5});
    drawShaded(cr, inner, pal::kPurple, {1.5, 6, 4});
}

// The light well behind a portrait: a soft sky from white to lilac.
void drawWell(cairo_t* cr, double x, double y, double w, double h) {
    PathFn well = [=](cairo_t* c) { pathRoundedRect(c, x, y, w, h, 6); };
    cairo_pattern_t* g =
        cairo_pattern_create_radial(x + w / 2, y + h * 0.35, 4, x + w / 2, y + h / 2, h * 0.75);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.71, 0.95);
    cairo_new_path(cr);
    well(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    strokeOutline(cr, well, 2);
}

void drawCharCard(cairo_t* cr, int w, int h) {
    drawCardBody(cr, w, h);
    // The picture area 142 × 140 is centred on the card.
    drawWell(cr, (w - 142) / 2.0, (h - 140) / 2.0, 142, 140);
}

void drawPlayerCard(cairo_t* cr, int w, int h) {
    drawCardBody(cr, w, h);
    // Picture area 146 × 159 at (7, 7) from the lower left.
    drawWell(cr, 7, h - 7 - 159, 146, 159);
    // A slightly darker column behind the name, the dice or the counts.
    PathFn column = [=](cairo_t* c) { pathRoundedRect(c, 158, 12, w - 170, h - 24, 10); };
    fillPath(cr, column, pal::kPurple.shadow, 0.55);
}

void drawMapCard(cairo_t* cr, int w, int h) {
    drawCardBody(cr, w, h);
    // The board picture shows through a window of 196 × 196 at (8, 160) from the lower left.
    const double wx = 8;
    const double wy = h - 160 - 196;
    PathFn window = [=](cairo_t* c) { cairo_rectangle(c, wx, wy, 196, 196); };
    strokeOutline(cr, window, 10, pal::kOutline);
    strokeOutline(cr, window, 6, pal::kRim);
    cairo_save(cr);
    cairo_new_path(cr);
    window(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawNamePlate(cairo_t* cr, int w, int h) {
    PathFn plate = [=](cairo_t* c) { pathRoundedRect(c, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2.0); };
    fillVertical(cr, plate, 0, pal::kDeep, h, darker(pal::kDeep, 0.3), 0.92);
    strokeOutline(
        cr, [=](cairo_t* c) { pathRoundedRect(c, 4, 4, w - 8, h - 8, (h - 8) / 2.0); }, 1.5,
        pal::kPurple.highlight, 0.8);
    strokeOutline(cr, plate, 2.5);
}

void drawTilesPlate(cairo_t* cr, int w, int h) {
    drawNamePlate(cr, w, h);
    drawIcon(cr, Icon::Tiles, 28, h / 2.0, 40, pal::kPlanets[0], 2.5);
}

} // namespace

PictureList listCardPictures() {
    PictureList list;
    // Character and minigame cards: a picture area of 142 × 140 centred, the minigame's name 141 × 20
    // at (6, 6); the editor sets 32 of them 99 apart at 0.6 (165 a card) and the minigame choice 160
    // apart at full size: 156 square.
    list.push_back({"card_char.png", 156, 156, PictureGroup::Ui, drawCharCard});
    // User and difficulty cards: picture area 146 × 159 at (7, 7); the name plate (133 × 38) at
    // (154, 114) ends 6 inside the right edge; the counts at x 151..278: 294 × 173.
    list.push_back({"card_player.png", 294, 173, PictureGroup::Ui, drawPlayerCard});
    // Board cards: the window 196 × 196 at (8, 160), name plate from y 158, tile count from 98 and
    // the play button's foot at 13; the list is 450 high: 212 × 372.
    list.push_back({"card_map.png", 212, 372, PictureGroup::Ui, drawMapCard});
    // The plate under the 133 × 38 name label.
    list.push_back({"card_name.png", 134, 38, PictureGroup::Ui, drawNamePlate});
    // Games and wins icons left of their 75 × 26 counts (at x 151, the counts at 203).
    list.push_back({"card_games.png", 48, 40, PictureGroup::Ui, [](cairo_t* cr, int w, int h) {
                        drawIcon(cr, Icon::Games, w / 2.0, h / 2.0, 42, pal::kWhite, 2.5);
                    }});
    list.push_back({"card_wins.png", 48, 40, PictureGroup::Ui, [](cairo_t* cr, int w, int h) {
                        drawIcon(cr, Icon::Trophy, w / 2.0, h / 2.0, 44, pal::kRim, 2.5);
                    }});
    // The tile count plate: centred at the card's middle from y 98, its count label 89 × 29 at
    // (89, 109) falls on its right part: 140 × 44 with the tile icon on the left.
    list.push_back({"card_tiles.png", 140, 44, PictureGroup::Ui, drawTilesPlate});
    return list;
}

} // namespace assetgen
