#include "CardPictures.hpp"

#include "Canvas.hpp"
#include "Icons.hpp"
#include "TextArt.hpp"

#include <cmath>

namespace assetgen {

namespace {

// Cards are mostly shown at half size, so their outline is 5 (2.5 on screen).
constexpr double kCardOutline = 5;
// The picture frame sits 8 from the card's edges; a corner radius of 16 keeps the frame's square
// corners inside the rounded card.
constexpr double kCardRadius = 16;
constexpr double kFrameInset = 8;

PathFn cardShape(int w, int h) {
    return [w, h](cairo_t* c) { pathRoundedRect(c, 2.5, 2.5, w - 5, h - 6, kCardRadius); };
}

void drawCardFront(cairo_t* cr, int w, int h) {
    PathFn card = cardShape(w, h);
    fillVertical(cr, card, 0, pal::kWhite, h, hex(0xEDE7FA));
    // The frame's backdrop: seen around pictures shorter than the frame and behind Numbers' copies.
    const double fx = kFrameInset;
    const double fy = kFrameInset;
    const double fw = w - 2 * kFrameInset;
    const double fh = h - 2 * kFrameInset - 1;
    PathFn frame = [=](cairo_t* c) { cairo_rectangle(c, fx, fy, fw, fh); };
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h * 0.4, 10, w / 2.0, h / 2.0, h * 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.96, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.80, 0.74, 0.95);
    cairo_new_path(cr);
    frame(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_new_path(cr);
    frame(cr);
    cairo_clip(cr);
    Rng rng(static_cast<std::uint64_t>(h));
    for (int i = 0; i < 14; ++i) {
        cairo_new_path(cr);
        pathStar(cr, rng.uniform(fx, fx + fw), rng.uniform(fy, fy + fh), rng.uniform(6, 11), 3, 5, 1);
        setColor(cr, pal::kPurple.highlight, 0.18);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // A thin purple line just outside the frame, so a picture reads as set into the card.
    strokeOutline(
        cr, [=](cairo_t* c) { cairo_rectangle(c, fx - 1.5, fy - 1.5, fw + 3, fh + 3); }, 3,
        pal::kPurple.highlight);
    strokeOutline(cr, card, kCardOutline);
}

void drawCardBack(cairo_t* cr, int w, int h) {
    PathFn card = cardShape(w, h);
    drawShaded(cr, card, pal::kPurple, {0, 10, 6});
    cairo_save(cr);
    cairo_new_path(cr);
    card(cr);
    cairo_clip(cr);
    // A diagonal lattice of small diamonds.
    for (double y = -40; y < h + 40; y += 26) {
        for (double x = -40 + (static_cast<int>(y / 26) % 2) * 13; x < w + 40; x += 26) {
            cairo_new_path(cr);
            pathRoundedPolygon(cr, {{x, y - 6}, {x + 6, y}, {x, y + 6}, {x - 6, y}}, 1);
            setColor(cr, pal::kPurple.highlight, 0.45);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // Gold inner border and a star emblem in a medallion.
    PathFn border = [=](cairo_t* c) { pathRoundedRect(c, 14, 14, w - 28, h - 29, kCardRadius - 6); };
    strokeOutline(cr, border, 7, pal::kOutline);
    strokeOutline(cr, border, 4, pal::kRim);
    const double cx = w / 2.0;
    const double cy = (h - 1) / 2.0;
    const double r = std::min(w, h) * 0.3;
    drawShaded(cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r); }, tonesOf(pal::kRim),
               {kCardOutline - 1, 4, 3});
    drawShaded(cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r - 8); }, tonesOf(pal::kDeep), {2, 0, 0});
    cairo_save(cr);
    cairo_new_path(cr);
    pathCircle(cr, cx, cy, r - 8);
    cairo_clip(cr);
    starField(cr, w, h, 40, static_cast<std::uint64_t>(h) * 3, 1.3);
    cairo_restore(cr);
    drawShaded(cr, [=](cairo_t* c) { pathStar(c, cx, cy, r * 0.62, r * 0.27, 5, 3); }, tonesOf(pal::kRim),
               {3, 4, 2});
    strokeOutline(cr, card, kCardOutline);
}

// The question tile: also Disappearing's empty tile and the card mark still to be answered.
void drawQuestion(cairo_t* cr, int w, int h) {
    PathFn tile = [=](cairo_t* c) { pathRoundedRect(c, 6, 5, w - 12, h - 13, cornerRadius(w, h)); };
    dropShadow(cr, tile, 0, 4, 6, 0.3);
    drawShaded(cr, tile, tonesOf(pal::kPurple.highlight), {kCardOutline, 12, 8});
    PathFn mark = textInBox("?", Font::Rounded, 150, w / 2.0, h / 2.0 - 3, w * 0.5, h * 0.62);
    strokeOutline(cr, mark, 10);
    fillPath(cr, mark, pal::kWhite);
}

// Right and wrong marks: a big round sticker.
void drawMark(cairo_t* cr, int w, int h, Rgb colour, Icon icon) {
    const double cx = w / 2.0;
    const double cy = h / 2.0 - 2;
    const double r = w / 2.0 - 10;
    PathFn disc = [=](cairo_t* c) { pathCircle(c, cx, cy, r); };
    dropShadow(cr, disc, 0, 4, 7, 0.35);
    strokeOutline(cr, disc, 16, pal::kWhite);
    drawShaded(cr, disc, tonesOf(colour), {0, 10, 7});
    strokeOutline(
        cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r + 8); }, kCardOutline);
    drawIcon(cr, icon, cx, cy, r * 1.45, pal::kWhite, 5);
}

// Sequence's arrow points down here; the game turns it over to point up at a card.
void drawArrow(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    PathFn arrow = [=](cairo_t* c) {
        pathRoundedPolygon(c,
                           {{cx - 20, 6},
                            {cx + 20, 6},
                            {cx + 20, h * 0.48},
                            {w - 6.0, h * 0.48},
                            {cx, h - 8.0},
                            {6, h * 0.48},
                            {cx - 20, h * 0.48}},
                           6);
    };
    dropShadow(cr, arrow, 0, 4, 6, 0.3);
    drawShaded(cr, arrow, tonesOf(pal::kAmber), {4, 7, 5});
}

// The hole: an opening 128 × 48 centred 44 above the hole's bottom, in a rocky rim 146 × 62.
constexpr double kHoleCx = 75.5;
constexpr double kHoleCy = 44; // from the hole's bottom, y up
constexpr double kOpenRx = 62;
constexpr double kOpenRy = 24;
constexpr double kRimRx = 72;
constexpr double kRimRy = 31;
constexpr double kNearRimRy = 37; // the near rim is seen from above, so it looks deeper
const Tones kRock = tonesOf(hex(0x9C8AC8));

// hole_back covers the hole's y 15..87; its own y runs down from 87.
void drawHoleBack(cairo_t* cr, int w, int h) {
    (void)w;
    const double cy = 87 - kHoleCy;
    PathFn rim = [=](cairo_t* c) { pathEllipse(c, kHoleCx, cy, kRimRx, kRimRy); };
    drawShaded(cr, rim, kRock, {3, 0, 5});
    PathFn open = [=](cairo_t* c) { pathEllipse(c, kHoleCx, cy, kOpenRx, kOpenRy); };
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - kOpenRy, 0, cy + kOpenRy);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.11, 0.26);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.03, 0.10);
    cairo_new_path(cr);
    open(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    strokeOutline(cr, open, 3);
    (void)h;
}

// hole_front covers the hole's y 0..46: the near half of the rim and the ground in front of it.
void drawHoleFront(cairo_t* cr, int w, int h) {
    (void)w;
    const double cy = 46 - kHoleCy;
    // The near rim: the rim ellipse's lower half minus the opening.
    PathFn nearRim = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_save(c);
        cairo_translate(c, kHoleCx, cy);
        cairo_scale(c, kRimRx, kNearRimRy);
        cairo_arc(c, 0, 0, 1, 0, M_PI);
        cairo_restore(c);
        cairo_save(c);
        cairo_translate(c, kHoleCx, cy);
        cairo_scale(c, kOpenRx, kOpenRy);
        cairo_arc_negative(c, 0, 0, 1, M_PI, 0);
        cairo_restore(c);
        cairo_close_path(c);
    };
    groundShadow(cr, kHoleCx, cy + kNearRimRy - 5, kRimRx + 2, 9, 0.3);
    drawShaded(cr, nearRim, kRock, {3, 4, 2});
    // Pebbles along the rim and a few grass tufts.
    const double pebbles[][3] = {{24, 17, 5}, {50, 28, 4}, {100, 29, 4.5}, {126, 18, 5.5}, {76, 32, 3.5}};
    for (const auto& p : pebbles) {
        drawShaded(cr, [=](cairo_t* c) { pathEllipse(c, p[0], cy + p[1], p[2] * 1.3, p[2]); },
                   tonesOf(hex(0x7A67A8)), {2, 1.5, 1});
    }
    for (int i = 0; i < 3; ++i) {
        const double gx = 14 + i * 58;
        const double gy = cy + 27 - (i == 1 ? -6 : 0);
        for (int b = -1; b <= 1; ++b) {
            PathFn blade = [=](cairo_t* c) {
                pathRoundedPolygon(c,
                                   {{gx + b * 4 - 2.5, gy + 6},
                                    {gx + b * 7, gy - 9 + std::abs(b) * 3},
                                    {gx + b * 4 + 2.5, gy + 6}},
                                   1);
            };
            drawShaded(cr, blade, pal::kGreen, {2, 0, 0});
        }
    }
    (void)h;
}

} // namespace

PictureList cardPictures() {
    PictureList list;
    // Card frames are 195 × 346 (big) and 195 × 196 (small) at (8, 8): the cards add 8 on every
    // side: 211 × 362 and 211 × 212.
    list.push_back({"card_front.png", 211, 362, PictureGroup::Ui, drawCardFront});
    list.push_back({"card_back.png", 211, 362, PictureGroup::Ui, drawCardBack});
    list.push_back({"card_front_small.png", 211, 212, PictureGroup::Ui, drawCardFront});
    list.push_back({"card_back_small.png", 211, 212, PictureGroup::Ui, drawCardBack});
    // The marks are tiles in Disappearing's grid (half size in cells of 100 × 88) and sit centred in
    // the 195-wide card frames and, at half size, in the 123 × 135 hole window: 176 square.
    list.push_back({"card_question.png", 176, 176, PictureGroup::Ui, drawQuestion});
    list.push_back({"card_yes.png", 176, 176, PictureGroup::Ui,
                    [](cairo_t* cr, int w, int h) { drawMark(cr, w, h, pal::kGreen.base, Icon::Check); }});
    list.push_back({"card_no.png", 176, 176, PictureGroup::Ui,
                    [](cairo_t* cr, int w, int h) { drawMark(cr, w, h, pal::kMalus, Icon::Close); }});
    // Sequence's arrow, at 0.7 under a half-size big card (its bottom 90 under the card's centre,
    // the arrow's centre 140 under it): 96 × 112 becomes 67 × 78 and fills the gap.
    list.push_back({"card_arrow.png", 96, 112, PictureGroup::Ui, drawArrow});
    // A hole is 151 square; its back sits at y 15 and its front at y 0, around the window (14, 16,
    // 123 × 135) a character rises in: the back holds the rim and the dark opening (151 × 72), the
    // front the near rim that hides the character's lower edge (151 × 46).
    list.push_back({"hole_back.png", 151, 72, PictureGroup::Ui, drawHoleBack});
    list.push_back({"hole_front.png", 151, 46, PictureGroup::Ui, drawHoleFront});
    return list;
}

} // namespace assetgen
