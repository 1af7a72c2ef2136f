#include "HelpPictures.hpp"

#include "Canvas.hpp"
#include "Icons.hpp"
#include "SpacePictures.hpp"
#include "TextArt.hpp"
#include "core/ArtCatalog.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace assetgen {

namespace {

using Book = std::shared_ptr<const PieceBook>;

// The page picture: a photograph with a white border; the scene fills the inner 332 × 220.
constexpr int kPageW = 360;
constexpr int kPageH = 250;
constexpr double kBorder = 14;
constexpr double kInnerW = kPageW - 2 * kBorder;
constexpr double kInnerH = kPageH - 2 * kBorder - 2;

using Scene = std::function<void(cairo_t*, const PieceBook&)>;

void drawPhoto(cairo_t* cr, const PieceBook& book, const Scene& scene) {
    PathFn frame = [](cairo_t* c) { pathRoundedRect(c, 4, 3, kPageW - 8, kPageH - 9, 12); };
    dropShadow(cr, frame, 0, 3, 5, 0.35);
    fillVertical(cr, frame, 0, pal::kWhite, kPageH, hex(0xEEE8FA));
    PathFn inner = [](cairo_t* c) { pathRoundedRect(c, kBorder, kBorder, kInnerW, kInnerH, 6); };
    cairo_save(cr);
    cairo_new_path(cr);
    inner(cr);
    cairo_clip(cr);
    cairo_translate(cr, kBorder, kBorder);
    scene(cr, book);
    cairo_restore(cr);
    strokeOutline(cr, inner, 2);
    strokeOutline(cr, frame, 3);
}

std::string name(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// Backgrounds.
void spaceBg(cairo_t* cr, std::uint64_t seed) {
    drawSpace(cr, static_cast<int>(kInnerW), static_cast<int>(kInnerH), seed);
}

void tilesBg(cairo_t* cr, const PieceBook& book, Rgb layer, const char* tile) {
    setColor(cr, layer);
    cairo_paint(cr);
    const double s = 56;
    for (int r = -1; r <= 5; ++r) {
        for (int c = -1; c <= 7; ++c) {
            book.draw(cr, tile, c * s + (r % 2 == 0 ? s / 2 : 0), r * s, 0.36, 45);
        }
    }
}

// A backdrop picture covering the page, enlarged by `zoom`, with the height `focusY` (0 top .. 1
// bottom) of the picture brought as near the page's middle as the cover allows.
void pictureBg(cairo_t* cr, const PieceBook& book, const char* picture, double focusY = 0.5,
               double zoom = 1.0) {
    if (const PictureSpec* p = book.find(picture)) {
        const double scale = std::max(kInnerW / p->width, kInnerH / p->height) * zoom;
        const double ph = p->height * scale;
        const double room = (ph - kInnerH) / 2;
        const double shift = std::clamp((0.5 - focusY) * ph, -room, room);
        book.draw(cr, picture, kInnerW / 2, kInnerH / 2 + shift, scale);
    }
}

// Text on the page is only numbers and signs, so that the pictures read in every language.
void sign(cairo_t* cr, const std::string& text, double cx, double cy, double h, Rgb fill = pal::kWhite) {
    PathFn p = textInBox(text, Font::Rounded, h * 1.4, cx, cy, h * 3, h);
    strokeOutline(cr, p, std::max(3.0, h * 0.16));
    fillPath(cr, p, fill);
}

// A curved arrow from (x0, y0) to (x1, y1), bowed by `bend` (a fraction of its length).
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, Rgb colour = pal::kAmber,
           double width = 7) {
    const double mx = (x0 + x1) / 2 - (y1 - y0) * bend;
    const double my = (y0 + y1) / 2 + (x1 - x0) * bend;
    const double ang = std::atan2(y1 - my, x1 - mx);
    const double head = width * 2.4;
    const double bx = x1 - std::cos(ang) * head * 0.8;
    const double by = y1 - std::sin(ang) * head * 0.8;
    PathFn shaft = [=](cairo_t* c) {
        cairo_move_to(c, x0, y0);
        cairo_curve_to(c, mx, my, mx, my, bx, by);
    };
    PathFn tip = [=](cairo_t* c) {
        pathRoundedPolygon(
            c,
            {{x1, y1},
             {bx + std::cos(ang + M_PI / 2) * head * 0.6, by + std::sin(ang + M_PI / 2) * head * 0.6},
             {bx + std::cos(ang - M_PI / 2) * head * 0.6, by + std::sin(ang - M_PI / 2) * head * 0.6}},
            2);
    };
    strokeOutline(cr, shaft, width + 5);
    strokeOutline(cr, tip, 5);
    strokeOutline(cr, shaft, width, colour);
    fillPath(cr, tip, colour);
}

// A board tile: a diamond with a thickness, in a planet's colour (lit tiles glow).
void boardTile(cairo_t* cr, double cx, double cy, double size, Rgb colour, bool lit = false) {
    const double hw = size / 2;
    const double hh = size / 4;
    const double depth = size * 0.1;
    PathFn side = [=](cairo_t* c) {
        pathRoundedPolygon(c,
                           {{cx - hw, cy},
                            {cx, cy + hh},
                            {cx + hw, cy},
                            {cx + hw, cy + depth},
                            {cx, cy + hh + depth},
                            {cx - hw, cy + depth}},
                           2);
    };
    PathFn top = [=](cairo_t* c) {
        pathRoundedPolygon(c, {{cx, cy - hh}, {cx + hw, cy}, {cx, cy + hh}, {cx - hw, cy}}, 3);
    };
    fillPath(cr, side, darker(colour, 0.3));
    strokeOutline(cr, side, 2.5);
    const Rgb face = lit ? pal::kGlow : lighter(colour, 0.25);
    drawShaded(cr, top, tonesOf(face), {2.5, size * 0.03, size * 0.02});
}

// A player token with a character's face, centred on (cx, cy).
void token(cairo_t* cr, const PieceBook& book, int player, int character, double cx, double cy,
           double scale) {
    book.draw(cr, name("token_%d.png", player), cx, cy, scale);
    book.draw(cr, name("token_face_%d.png", character), cx, cy - 3 * scale, scale);
}

// A minigame card as the game builds it: face, picture fitted to the frame's width (cut at the
// bottom when taller), and an optional mark in the middle of the frame.
void card(cairo_t* cr, const PieceBook& book, bool small, const std::string& picture, double cx, double cy,
          double scale, bool faceUp, const char* mark = nullptr, double angleDeg = 0) {
    const char* face = faceUp ? (small ? "card_front_small.png" : "card_front.png")
                              : (small ? "card_back_small.png" : "card_back.png");
    const double cw = 211;
    const double ch = small ? 212 : 362;
    const double fw = 195;
    const double fh = small ? 196 : 346;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angleDeg * M_PI / 180);
    cairo_scale(cr, scale, scale);
    dropShadow(
        cr, [=](cairo_t* c) { pathRoundedRect(c, -cw / 2, -ch / 2, cw, ch, 16); }, 2, 6, 8, 0.3);
    book.draw(cr, face, 0, 0, 1);
    if (faceUp) {
        if (const PictureSpec* p = book.find(picture)) {
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_rectangle(cr, -fw / 2, -fh / 2 - 0.5, fw, fh);
            cairo_clip(cr);
            const double k = fw / p->width;
            const double ph = p->height * k;
            const double py = ph >= fh ? -fh / 2 - 0.5 + ph / 2 : 0;
            book.draw(cr, picture, 0, py, k);
            cairo_restore(cr);
        }
    }
    // The page shows the mark smaller, at the card's upper right, so the picture stays visible.
    if (mark) {
        book.draw(cr, mark, cw * 0.32, -ch / 2 + cw * 0.18, 0.62);
    }
    cairo_restore(cr);
}

// A character or minigame card as the lists build it: the picture in the 142 × 140 area, unscaled
// when it is less tall, else scaled to 140 wide and cut at the bottom.
void charCard(cairo_t* cr, const PieceBook& book, const std::string& picture, double cx, double cy,
              double scale, double angleDeg = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angleDeg * M_PI / 180);
    cairo_scale(cr, scale, scale);
    book.draw(cr, "card_char.png", 0, 0, 1);
    if (const PictureSpec* p = book.find(picture)) {
        cairo_new_path(cr);
        cairo_rectangle(cr, -71, -70, 142, 140);
        cairo_clip(cr);
        if (p->height < 140) {
            book.draw(cr, picture, 2, 3, 1);
        } else {
            const double k = 140.0 / p->width;
            book.draw(cr, picture, 0, -65 + p->height * k / 2, k);
        }
    }
    cairo_restore(cr);
}

// A user or difficulty card: the picture scaled to 146 wide in the area 146 × 159 at (7, 7).
void playerCard(cairo_t* cr, const PieceBook& book, const std::string& picture, double cx, double cy,
                double scale) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -147, -86.5);
    book.draw(cr, "card_player.png", 147, 86.5, 1);
    if (const PictureSpec* p = book.find(picture)) {
        cairo_new_path(cr);
        cairo_rectangle(cr, 7, 7, 146, 159);
        cairo_clip(cr);
        const double k = 146.0 / p->width;
        book.draw(cr, picture, 7 + 73, 7 + p->height * k / 2, k);
    }
    cairo_restore(cr);
}

// --- The pages, in order. Each draws into the 332 × 220 inner area. ---

// 0: one device passed round the family.
void page00(cairo_t* cr, const PieceBook& book) {
    spaceBg(cr, 100);
    const double cx = kInnerW / 2;
    PathFn bezel = [=](cairo_t* c) { pathRoundedRect(c, cx - 86, 58, 172, 122, 16); };
    dropShadow(cr, bezel, 0, 5, 8, 0.45);
    drawShaded(cr, bezel, tonesOf(hex(0x3A3358)), {3, 5, 3});
    PathFn screen = [=](cairo_t* c) { pathRoundedRect(c, cx - 74, 68, 148, 102, 6); };
    cairo_save(cr);
    cairo_new_path(cr);
    screen(cr);
    cairo_clip(cr);
    cairo_translate(cr, cx - 74, 68);
    drawSpace(cr, 148, 102, 7);
    for (int i = 0; i < 5; ++i) {
        boardTile(cr, 22 + i * 26, 74 - i * 12, 34, pal::kPlanets[0], i == 2);
    }
    token(cr, book, 1, 112, 48, 50, 0.22);
    token(cr, book, 3, 113, 100, 30, 0.22);
    cairo_restore(cr);
    strokeOutline(cr, screen, 2);
    book.drawHeight(cr, "char_112.png", 46, 150, 112);
    book.drawHeight(cr, "char_113.png", kInnerW - 46, 150, 112);
    arrow(cr, 70, 58, kInnerW - 74, 52, -0.28);
    arrow(cr, kInnerW - 80, 196, 84, 200, -0.2, pal::kBonus);
}

// 1: players for the whole family, each with a character.
void page01(cairo_t* cr, const PieceBook& book) {
    tilesBg(cr, book, hex(0xFFA1F9), "back_purple.png");
    const int family[] = {112, 127, 106, 113};
    for (int i = 0; i < 4; ++i) {
        const double x = 52 + i * 68;
        const double y = 112 + (i % 2) * 12;
        const double angle = -9 + i * 6;
        charCard(cr, book, name("char_%d.png", family[i]), x, y, 0.5, angle);
    }
    book.draw(cr, "button_add.png", kInnerW - 34, 40, 0.55);
    sparkle(cr, kInnerW - 66, 22, 10, pal::kWhite);
    sparkle(cr, 30, 190, 8, pal::kWhite);
}

// 2: practise alone first, then play together.
void page02(cairo_t* cr, const PieceBook& book) {
    spaceBg(cr, 202);
    book.draw(cr, "button_single.png", 82, 176, 0.36);
    book.draw(cr, "button_multi.png", kInnerW - 82, 176, 0.36);
    // The buttons' labels are the game's words; the page marks them with people instead.
    drawIcon(cr, Icon::Person, 82, 174, 24, pal::kWhite, 2);
    for (int i = -1; i <= 1; ++i) {
        drawIcon(cr, Icon::Person, kInnerW - 82 + i * 20, 174, 22, pal::kWhite, 2);
    }
    book.drawHeight(cr, "char_115.png", 82, 96, 104);
    const int friends[] = {106, 112, 127};
    for (int i = 0; i < 3; ++i) {
        book.drawHeight(cr, name("char_%d.png", friends[i]), kInnerW - 124 + i * 42, 100 - (i == 1 ? 12 : 0),
                        78);
    }
    arrow(cr, 140, 90, 196, 90, -0.25);
}

// 3: throw the dice and race to the finish.
void page03(cairo_t* cr, const PieceBook& book) {
    spaceBg(cr, 303);
    const Rgb c = pal::kPlanets[1];
    for (int i = 0; i < 7; ++i) {
        boardTile(cr, 120 + i * 30, 190 - i * 22, 44, c, i == 6);
    }
    // The finish flag on the last tile.
    const double fx = 300;
    const double fy = 58;
    strokeOutline(
        cr,
        [=](cairo_t* k) {
            cairo_move_to(k, fx, fy);
            cairo_line_to(k, fx, fy - 52);
        },
        6);
    strokeOutline(
        cr,
        [=](cairo_t* k) {
            cairo_move_to(k, fx, fy);
            cairo_line_to(k, fx, fy - 52);
        },
        3, pal::kWhite);
    for (int r = 0; r < 3; ++r) {
        for (int q = 0; q < 4; ++q) {
            cairo_rectangle(cr, fx + 1 + q * 8, fy - 52 + r * 8, 8, 8);
            setColor(cr, (r + q) % 2 == 0 ? pal::kOutline : pal::kWhite);
            cairo_fill(cr);
        }
    }
    strokeOutline(
        cr, [=](cairo_t* k) { cairo_rectangle(k, fx + 1, fy - 52, 32, 24); }, 2.5);
    token(cr, book, 1, 106, 240, 88, 0.32);
    token(cr, book, 2, 127, 180, 130, 0.32);
    book.draw(cr, "dice_effect.png", 66, 92, 0.34);
    book.draw(cr, "dice_5.png", 66, 92, 0.5, -14);
}

// 4: every tile holds a building: a minigame or a bonus.
void page04(cairo_t* cr, const PieceBook& book) {
    spaceBg(cr, 404);
    const char* buildings[] = {"2x2_building03.png", "2x2_building12.png", "2x2_building05.png",
                               "2x2_building14.png", "2x2_building07.png"};
    for (int i = 0; i < 5; ++i) {
        const double x = 48 + i * 60;
        const double y = 150 - (i % 2) * 26;
        boardTile(cr, x, y, 62, pal::kPlanets[2]);
        if (const PictureSpec* p = book.find(buildings[i])) {
            const double k = 58.0 / p->width;
            book.draw(cr, buildings[i], x, y - p->height * k / 2 + 10, k);
        }
    }
    token(cr, book, 4, 113, 168, 78, 0.34);
    book.draw(cr, "dice_bonus.png", 278, 44, 0.42);
    book.draw(cr, "dice_malus.png", 56, 44, 0.42);
}

// 5: choose how hard; harder wins bring more.
void page05(cairo_t* cr, const PieceBook& book) {
    tilesBg(cr, book, hex(0xA1FFFE), "back_cyan.png");
    for (int i = 0; i < 3; ++i) {
        const double y = 40 + i * 70;
        playerCard(cr, book, kq::art::kMinigameCharacters[2], 118, y, 0.36);
        book.draw(cr, "dice_malus.png", 154, y - 12, 0.2);
        book.draw(cr, "dice_bonus.png", 154, y + 14, 0.2);
        sign(cr, "-" + std::to_string(i + 1), 160, y - 12, 10);
        sign(cr, "+" + std::to_string(i + 1), 160, y + 14, 10);
        for (int s = 0; s <= i; ++s) {
            drawShaded(cr, [=](cairo_t* k) { pathStar(k, 226 + s * 30, y, 13, 6, 5, 2); }, tonesOf(pal::kRim),
                       {2.5, 2, 1});
        }
    }
}

// 6: a lost minigame takes points off the next throw.
void page06(cairo_t* cr, const PieceBook& book) {
    tilesBg(cr, book, hex(0xFEAFA2), "back_red.png");
    book.draw(cr, "card_no.png", 52, 60, 0.42);
    book.draw(cr, "dice_5.png", 66, 150, 0.42, -8);
    book.draw(cr, "dice_malus.png", 164, 150, 0.62);
    sign(cr, "-2", 180, 150, 22);
    sign(cr, "=", 232, 150, 24);
    book.draw(cr, "dice_3.png", 282, 150, 0.42, 6);
    arrow(cr, 90, 56, 150, 106, 0.25, pal::kMalus);
}

// 7: the star lets the player pick the minigame.
void page07(cairo_t* cr, const PieceBook& book) {
    spaceBg(cr, 707);
    radialGlow(cr, 74, 110, 80, pal::kGlow, 0.5);
    if (book.has("2x2_building11.png")) {
        boardTile(cr, 74, 150, 96, pal::kPlanets[4]);
        book.drawHeight(cr, "2x2_building11.png", 74, 106, 110);
    } else {
        drawShaded(cr, [](cairo_t* k) { pathStar(k, 74, 110, 52, 23, 5, 5); }, tonesOf(pal::kRim), {3, 6, 3});
    }
    for (int i = 0; i < 9; ++i) {
        const double x = 180 + (i % 3) * 56;
        const double y = 46 + (i / 3) * 62;
        charCard(cr, book, kq::art::kMinigameCharacters[static_cast<size_t>(i)], x, y, 0.34);
    }
    book.draw(cr, "hand1.png", 258, 146, 0.5, 20);
}

// 8: the shield turns a lost minigame's malus into nothing.
void page08(cairo_t* cr, const PieceBook& book) {
    tilesBg(cr, book, hex(0xA1FFFE), "back_cyan.png");
    radialGlow(cr, 100, 110, 90, pal::kWhite, 0.6);
    book.draw(cr, "dice_shield.png", 100, 110, 1.3);
    book.draw(cr, "dice_malus.png", 246, 80, 0.62);
    sign(cr, "-3", 262, 80, 22);
    book.draw(cr, "card_no.png", 290, 56, 0.26);
    book.draw(cr, "dice_bonus.png", 246, 168, 0.5);
    sign(cr, "+0", 259, 168, 18);
    arrow(cr, 168, 84, 204, 150, 0.3, pal::kBonus);
}

// 9: the lollipop doubles the next throw.
void page09(cairo_t* cr, const PieceBook& book) {
    tilesBg(cr, book, hex(0xFFA1F9), "back_purple.png");
    book.draw(cr, "dice_lollipop.png", 64, 104, 1.1, -8);
    book.draw(cr, "dice_4.png", 164, 80, 0.44, -10);
    sign(cr, "x2", 164, 162, 30);
    arrow(cr, 206, 104, 240, 104, 0, pal::kAmber, 6);
    book.draw(cr, "dice_4.png", 282, 66, 0.34, 8);
    book.draw(cr, "dice_4.png", 282, 146, 0.34, -6);
}

// 10: the TV keeps the player in front of it for a turn.
void page10(cairo_t* cr, const PieceBook& book) {
    tilesBg(cr, book, hex(0xFFEEA0), "back_yellow.png");
    book.draw(cr, "dice_tv.png", 110, 104, 1.45);
    token(cr, book, 5, 132, 246, 118, 0.7);
    sign(cr, "z", 290, 54, 20, pal::kBonus);
    sign(cr, "z", 310, 30, 26, pal::kBonus);
    book.draw(cr, "button_pause.png", 300, 190, 0.4);
}

// 11: Basket: count the red and the blue baskets.
void page11(cairo_t* cr, const PieceBook& book) {
    pictureBg(cr, book, "basket.png", 0.55);
    const PictureSpec* table = book.find("basket_table.png");
    const double k = 0.5;
    if (table) {
        // The court as the game sets it up, scaled: tables at both edges, nets under the rims.
        cairo_save(cr);
        cairo_translate(cr, kInnerW, 72);
        cairo_scale(cr, k, k);
        book.draw(cr, "basket_table.png", -105, 0, 1);
        book.draw(cr, "basket_net.png", -150, 50, 1);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, 72);
        cairo_scale(cr, -k, k);
        book.draw(cr, "basket_table.png", -105, 0, 1);
        book.draw(cr, "basket_net.png", -150, 50, 1);
        cairo_restore(cr);
    }
    // Flights of the two balls.
    cairo_save(cr);
    cairo_set_line_width(cr, 3);
    const double dash[] = {2, 7};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, pal::kWhite, 0.9);
    cairo_move_to(cr, 130, 130);
    cairo_curve_to(cr, 110, 40, 90, 40, 75, 70);
    cairo_move_to(cr, 202, 130);
    cairo_curve_to(cr, 222, 40, 242, 40, 257, 70);
    cairo_stroke(cr);
    cairo_restore(cr);
    book.draw(cr, "basket_blue.png", 98, 50, 0.4);
    book.draw(cr, "basket_red.png", 236, 50, 0.4);
    book.draw(cr, name(kq::art::kBasketLeftFrames, 20).c_str(), 130, 160, 0.42);
    cairo_save(cr);
    cairo_translate(cr, 202, 160);
    cairo_scale(cr, -1, 1);
    book.draw(cr, name(kq::art::kBasketRightFrames, 20).c_str(), 0, 0, 0.42);
    cairo_restore(cr);
    book.draw(cr, "basket_blue.png", 40, 196, 0.3);
    sign(cr, "3", 66, 196, 20);
    book.draw(cr, "basket_red.png", kInnerW - 66, 196, 0.3);
    sign(cr, "2", kInnerW - 40, 196, 20);
}

// 12: Holes: hit only the wanted characters.
void page12(cairo_t* cr, const PieceBook& book) {
    pictureBg(cr, book, "whac.png", 0.6, 1.35);
    struct Hole {
        double x, y;
        int picture;
        const char* mark;
    } holes[] = {{64, 150, 0, "card_yes.png"}, {166, 118, 3, nullptr}, {268, 150, 5, "card_no.png"}};
    const double k = 0.72;
    for (const Hole& h : holes) {
        cairo_save(cr);
        cairo_translate(cr, h.x - 75.5 * k, h.y - 75.5 * k);
        cairo_scale(cr, k, k);
        // The hole as GameHole builds it (its own y runs up from its bottom; here y runs down).
        book.draw(cr, "hole_back.png", 75.5, 151 - 15 - 36, 1);
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 14, 0, 123, 151 - 16);
        cairo_clip(cr);
        book.draw(cr, kq::art::kHolesPictures[static_cast<size_t>(h.picture)], 75.5, 70, 1);
        cairo_restore(cr);
        book.draw(cr, "hole_front.png", 75.5, 151 - 23, 1);
        if (h.mark) {
            book.draw(cr, h.mark, 118, 22, 0.36);
        }
        cairo_restore(cr);
    }
    book.draw(cr, "hand2.png", 196, 128, 0.5, 20);
}

// 13: Sequence: remember the row and rebuild it.
void page13(cairo_t* cr, const PieceBook& book) {
    tilesBg(cr, book, hex(0xA1FFFE), "back_cyan.png");
    for (int i = 0; i < 4; ++i) {
        const double x = 58 + i * 72;
        card(cr, book, false, kq::art::kSequencePictures[static_cast<size_t>(i)], x, 58, 0.26, i < 2,
             i == 0 ? "card_yes.png" : nullptr);
        sign(cr, std::to_string(i + 1), x, 114, 15);
    }
    book.draw(cr, "card_arrow.png", 130, 137, 0.22, 180);
    for (int i = 0; i < 5; ++i) {
        card(cr, book, false, kq::art::kSequencePictures[static_cast<size_t>(4 - i)], 42 + i * 62, 186, 0.2,
             true);
    }
}

// 14: Numbers: pick the cards from the fewest characters to the most.
void page14(cairo_t* cr, const PieceBook& book) {
    tilesBg(cr, book, hex(0xA1FFFE), "back_cyan.png");
    const int counts[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        const double x = 66 + i * 100;
        const double y = 96;
        const double k = 0.34;
        card(cr, book, false, "", x, y, k, true);
        // The copies in their slots, 2 columns × 4 rows, as Numbers draws them.
        const double colW = (211 - 20) / 2.0;
        const double rowH = (362 - 20) / 4.0;
        const int slots[4][4] = {{3}, {2, 5}, {0, 3, 4, 7}};
        for (int c = 0; c < counts[i]; ++c) {
            const int s = slots[i][c];
            const double sx = x + (-colW / 2 + colW * (s % 2)) * k;
            const double sy = y + (-1.5 * rowH + rowH * (s / 2)) * k;
            if (const PictureSpec* p = book.find(kq::art::kNumbersPictures[static_cast<size_t>(i)])) {
                book.draw(cr, kq::art::kNumbersPictures[static_cast<size_t>(i)], sx, sy,
                          std::min((colW - 6) / p->width, (rowH - 6) / p->height) * k);
            }
        }
        sign(cr, std::to_string(counts[i]), x, 180, 22);
        if (i < 2) {
            book.draw(cr, "card_yes.png", x + 26, y - 44, 0.22);
        }
    }
    arrow(cr, 92, 206, 140, 206, 0, pal::kAmber, 5);
    arrow(cr, 192, 206, 240, 206, 0, pal::kAmber, 5);
}

// 15: In & Out: follow the heroines while rows slide.
void page15(cairo_t* cr, const PieceBook& book) {
    tilesBg(cr, book, hex(0xFFA1F9), "back_purple.png");
    for (int i = 0; i < 9; ++i) {
        const int col = i % 3;
        const int row = i / 3;
        const double x = 100 + col * 64 + (row == 1 ? 22 : 0);
        const double y = 46 + row * 64;
        const bool heroine = i == 4;
        card(cr, book, true, kq::art::kInoutHeroines[0], x, y, 0.28, heroine);
    }
    // The card leaving the row, face up, and the new one coming in.
    card(cr, book, true, kq::art::kInoutVillain, 268 + 20, 110, 0.26, true, nullptr, 8);
    arrow(cr, 60, 110, 96, 110, 0, pal::kAmber, 6);
    book.draw(cr, "hand1.png", 188, 150, 0.45, 20);
}

// 16: Memory: find the pairs before the time runs out.
void page16(cairo_t* cr, const PieceBook& book) {
    tilesBg(cr, book, hex(0xA1FFFE), "back_cyan.png");
    for (int i = 0; i < 12; ++i) {
        const int col = i % 4;
        const int row = i / 4;
        const double x = 40 + col * 60;
        const double y = 40 + row * 68;
        const bool up = i == 1 || i == 10;
        card(cr, book, true, kq::art::kMemoryPictures[3], x, y, 0.27, up, up ? "card_yes.png" : nullptr);
    }
    book.draw(cr, "button_purple.png", 286, 40, 0.26);
    sign(cr, "0:40", 286, 37, 15);
    arrow(cr, 102, 44, 212, 176, -0.25, pal::kGreen.base, 5);
}

// 17: Disappearing: where did Pimbo go?
void page17(cairo_t* cr, const PieceBook& book) {
    setColor(cr, hex(0x3B3F51));
    cairo_paint(cr);
    const bool pimbo[] = {true, false, true, false, false, true, false, true, false, true, false, false};
    for (int i = 0; i < 12; ++i) {
        const double x = 70 + (i % 6) * 38;
        const double y = 92 + (i / 6) * 40;
        book.draw(cr, pimbo[i] ? kq::art::kPimbo : "card_question.png", x, y, 0.2);
    }
    book.draw(cr, "card_yes.png", 70 + 4 * 38, 132, 0.14);
    // Curtains half open and the theatre frame over them, as the stage background draws them.
    const double f = kInnerW / 960.0;
    book.draw(cr, "curtain.png", -50 * f * 2 + 10, kInnerH / 2, f);
    cairo_save(cr);
    cairo_translate(cr, kInnerW + 50 * f * 2 - 10, kInnerH / 2);
    cairo_scale(cr, -1, 1);
    book.draw(cr, "curtain.png", 0, 0, f);
    cairo_restore(cr);
    book.draw(cr, "theatre.png", kInnerW / 2, kInnerH / 2, f);
    book.draw(cr, "hand2.png", 70 + 4 * 38 + 6, 152, 0.42, 20);
}

// 18: Who Is: watch the parade, then find who walked by.
void page18(cairo_t* cr, const PieceBook& book) {
    setColor(cr, hex(0x3B3F51));
    cairo_paint(cr);
    const double f = kInnerW / 960.0;
    for (int i = 0; i < 3; ++i) {
        book.drawHeight(cr, kq::art::kWhoisPictures[static_cast<size_t>(i * 3)], 110 + i * 56, 88, 96);
    }
    arrow(cr, 92, 140, 240, 140, -0.05, pal::kAmber, 5);
    for (int i = 0; i < 3; ++i) {
        card(cr, book, false, kq::art::kWhoisPictures[static_cast<size_t>(i == 1 ? 3 : 7 + i)], 112 + i * 54,
             186, 0.17, true, i == 1 ? "card_yes.png" : nullptr);
    }
    book.draw(cr, "curtain.png", -50 * f * 2 + 16, kInnerH / 2, f);
    cairo_save(cr);
    cairo_translate(cr, kInnerW + 50 * f * 2 - 16, kInnerH / 2);
    cairo_scale(cr, -1, 1);
    book.draw(cr, "curtain.png", 0, 0, f);
    cairo_restore(cr);
    book.draw(cr, "theatre.png", kInnerW / 2, kInnerH / 2, f);
}

// 19: Where Is: follow Mungo and Tibbs as the cards swap.
void page19(cairo_t* cr, const PieceBook& book) {
    tilesBg(cr, book, hex(0xA1FFFE), "back_cyan.png");
    for (int i = 0; i < 9; ++i) {
        const int col = i % 3;
        const int row = i / 3;
        const double x = 96 + col * 70;
        const double y = 40 + row * 70;
        const std::string pic = i == 0   ? kq::art::kWhereisMungo
                                : i == 8 ? kq::art::kWhereisTibbs
                                         : kq::art::kWhereisPolice;
        card(cr, book, true, pic, x, y, 0.3, i == 0 || i == 8 || i == 4);
    }
    arrow(cr, 126, 28, 172, 28, 0.35, pal::kAmber, 5);
    arrow(cr, 172, 52, 126, 52, 0.35, pal::kAmber, 5);
    arrow(cr, 268, 150, 268, 100, 0.35, pal::kAmber, 5);
    book.draw(cr, "hand1.png", 116, 74, 0.42, 20);
}

} // namespace

PictureList helpPictures(Book book) {
    // The pages land on a pile round the window's centre, up to 280 to the side and 180 up, and
    // must stay inside a 960 × 640 window above the text box: 360 × 250 photographs.
    const Scene scenes[20] = {page00, page01, page02, page03, page04, page05, page06, page07, page08, page09,
                              page10, page11, page12, page13, page14, page15, page16, page17, page18, page19};
    PictureList list;
    for (int i = 0; i < 20; ++i) {
        list.push_back({name("help%02d.png", i), kPageW, kPageH, PictureGroup::Help,
                        [book, scene = scenes[i]](cairo_t* cr, int, int) { drawPhoto(cr, *book, scene); }});
    }
    return list;
}

} // namespace assetgen
