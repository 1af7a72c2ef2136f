#include "CourtPictures.hpp"

#include "Canvas.hpp"
#include "SpacePictures.hpp"

#include <cmath>

namespace assetgen {

namespace {

// Court geometry, in the court picture's own coordinates from its lower left (as the game uses
// them). The shooters stand on the floor line at y 260 and throw from y 440; a ball that scores
// passes the rim at (150, 500) (or the court's width minus 150) and drops to y 300. Each backboard
// is centred at y = height − 400, so a 900-high court puts it level with the rims.
constexpr int kCourtW = 960;
constexpr int kCourtH = 900;
constexpr double kFloorLine = 260;
// The backboard picture ("table") is 210 × 200 and the net 120 × 110: the net hangs from the
// table's lower edge − 5 (y 395) up to the rim (y 505) and is centred 150 from the court's edge,
// so the table reaches 150 + 60 = 210 inwards.
constexpr int kTableW = 210;
constexpr int kTableH = 200;
constexpr int kNetW = 120;
constexpr int kNetH = 110;
const Rgb kRimColour = hex(0xF07A1F);

double down(double yUp) {
    return kCourtH - yUp;
}

void drawCourt(cairo_t* cr, int w, int h) {
    // The arena wall: a station hall with portholes on to space.
    fillVertical(
        cr, [=](cairo_t* c) { cairo_rectangle(c, 0, 0, w, down(kFloorLine)); }, 0, hex(0x3B2A78),
        down(kFloorLine), hex(0x6A4FB8));
    // Wall panels.
    cairo_set_line_width(cr, 3);
    setColor(cr, pal::kOutline, 0.35);
    for (int i = 1; i < 8; ++i) {
        cairo_move_to(cr, i * w / 8.0, 0);
        cairo_line_to(cr, i * w / 8.0, down(kFloorLine) - 60);
    }
    cairo_stroke(cr);
    // Portholes along the upper wall, each with a view of space.
    for (int i = 0; i < 4; ++i) {
        const double cx = w * (i + 0.5) / 4;
        const double cy = 250;
        const double r = 62;
        drawShaded(cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r + 12); }, tonesOf(hex(0xB9ADE0)), {3, 5, 3});
        cairo_save(cr);
        cairo_new_path(cr);
        pathCircle(cr, cx, cy, r);
        cairo_clip(cr);
        cairo_translate(cr, cx - r, cy - r);
        drawSpace(cr, static_cast<int>(2 * r), static_cast<int>(2 * r), 300 + static_cast<std::uint64_t>(i));
        if (i == 1) {
            drawPlanet(cr, 3, r * 1.3, r * 0.8, r * 0.45);
        }
        if (i == 2) {
            drawPlanet(cr, 2, r * 0.7, r * 1.1, r * 0.32);
        }
        cairo_restore(cr);
        strokeOutline(
            cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r); }, 3);
        // Glass glint.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r - 10, M_PI * 1.1, M_PI * 1.45);
        setColor(cr, pal::kWhite, 0.5);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // Team pennants: blue on the left half, red on the right, as the balls.
    for (int side = 0; side < 2; ++side) {
        const Rgb colour = side == 0 ? pal::kBonus : pal::kMalus;
        for (int k = 0; k < 3; ++k) {
            const double x = side == 0 ? 250 + k * 50 : w - 250 - k * 50;
            PathFn flag = [=](cairo_t* c) {
                pathRoundedPolygon(c, {{x - 18, 372}, {x + 18, 372}, {x, 420}}, 3);
            };
            drawShaded(cr, flag, tonesOf(colour), {3, 3, 2});
        }
    }
    strokeOutline(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, 200, 368);
            cairo_curve_to(c, 300, 385, 340, 385, 420, 368);
            cairo_move_to(c, w - 200, 368);
            cairo_curve_to(c, w - 300, 385, w - 340, 385, w - 420, 368);
        },
        3);
    // The poles that carry the backboards, at both edges down to the floor.
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 14 : w - 34;
        PathFn pole = [=](cairo_t* c) {
            pathRoundedRect(c, x, down(560), 20, down(kFloorLine) - down(560) + 20, 6);
        };
        drawShaded(cr, pole, tonesOf(hex(0x8C84A8)), {3, 4, 2});
    }
    // The floor: polished planks with the centre circle.
    const double top = down(kFloorLine);
    PathFn floor = [=](cairo_t* c) { cairo_rectangle(c, -10, top, w + 20, h - top + 10); };
    fillVertical(cr, floor, top, hex(0xE7A866), h, hex(0xB87438));
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0x8A5530), 0.5);
    for (double y = top + 18; y < h; y += 22 + (y - top) * 0.12) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5);
    setColor(cr, pal::kWhite, 0.85);
    cairo_move_to(cr, w / 2.0, top);
    cairo_line_to(cr, w / 2.0, h);
    cairo_stroke(cr);
    cairo_new_path(cr);
    pathEllipse(cr, w / 2.0, top + 120, 170, 60);
    cairo_stroke(cr);
    strokeOutline(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, -10, top);
            cairo_line_to(c, w + 10, top);
        },
        4);
    // A skirting along the foot of the wall.
    drawShaded(cr, [=](cairo_t* c) { cairo_rectangle(c, -10, top - 22, w + 20, 22); }, pal::kPurple,
               {3, 4, 2});
}

// The right-hand backboard as seen from the court: the board at the picture's right edge, the rim
// reaching inwards (its back half; the front half is on the net picture).
void drawTable(cairo_t* cr, int w, int h) {
    const double rimY = h / 2.0; // y 500 on the court
    // Bracket from the board to the rim.
    PathFn bracket = [=](cairo_t* c) { pathRoundedRect(c, kNetW - 6, rimY - 8, w - kNetW - 20, 14, 5); };
    drawShaded(cr, bracket, tonesOf(hex(0x8C84A8)), {3, 3, 1});
    // The board, slightly turned towards the court.
    PathFn board = [=](cairo_t* c) {
        pathRoundedPolygon(c, {{w - 44.0, 16}, {w - 6.0, 4}, {w - 6.0, rimY + 44}, {w - 44.0, rimY + 30}}, 5);
    };
    dropShadow(cr, board, -3, 4, 6, 0.3);
    drawShaded(cr, board, {pal::kWhite, hex(0xD6CCF0), pal::kWhite}, {3, 5, 0});
    PathFn square = [=](cairo_t* c) {
        pathRoundedPolygon(
            c, {{w - 34.0, rimY - 36}, {w - 14.0, rimY - 42}, {w - 14.0, rimY + 6}, {w - 34.0, rimY + 2}}, 2);
    };
    strokeOutline(cr, square, 4, pal::kMalus);
    // Back half of the rim.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, rimY);
    cairo_clip(cr);
    PathFn rim = [=](cairo_t* c) { pathEllipse(c, kNetW / 2.0, rimY, kNetW / 2.0 - 3, 10); };
    strokeOutline(cr, rim, 9);
    strokeOutline(cr, rim, 4, darker(kRimColour, 0.2));
    cairo_restore(cr);
}

// The net: the rim's front half and the mesh, drawn over the balls.
void drawNet(cairo_t* cr, int w, int h) {
    const double rimY = 5; // the rim at y 500 is 5 under the net's top (505)
    const double cx = w / 2.0;
    const double top = rimY + 4;
    const double bottom = h - 6;
    // The mesh: rows of knots on narrowing rings, each knot tied to the two nearest knots of the
    // row below, which makes the diamond pattern of a net seen from the side.
    const int rows = 4;
    const int knots = 7;
    auto knot = [&](int row, double i) {
        const double t = row / static_cast<double>(rows);
        const double half = (w / 2.0 - 6) - t * (w / 2.0 - 32);
        const double a = M_PI * (1 - i / (knots - 1.0)); // across the front half, left to right
        return Point{cx + std::cos(a) * half, top + (bottom - top) * t + std::sin(a) * 4 * (1 - t)};
    };
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (int row = 0; row < rows; ++row) {
            for (int i = 0; i < knots; ++i) {
                const Point p = knot(row, i);
                for (double d : {-0.5, 0.5}) {
                    const double j = i + d;
                    if (j < 0 || j > knots - 1) {
                        continue;
                    }
                    const Point q = knot(row + 1, j);
                    cairo_move_to(cr, p.x, p.y);
                    cairo_line_to(cr, q.x, q.y);
                }
            }
        }
        if (pass == 0) {
            setColor(cr, pal::kOutline, 0.9);
            cairo_set_line_width(cr, 5);
        } else {
            setColor(cr, pal::kWhite);
            cairo_set_line_width(cr, 2.5);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Bottom ring of the net.
    PathFn ring = [=](cairo_t* c) { pathEllipse(c, cx, bottom, w / 2.0 - 26, 4); };
    strokeOutline(cr, ring, 6);
    strokeOutline(cr, ring, 2.5, pal::kWhite);
    // Front half of the rim.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, rimY, w, h);
    cairo_clip(cr);
    PathFn rim = [=](cairo_t* c) { pathEllipse(c, cx, rimY, w / 2.0 - 3, 10); };
    strokeOutline(cr, rim, 10);
    strokeOutline(cr, rim, 5, kRimColour);
    cairo_restore(cr);
}

void drawBall(cairo_t* cr, int w, int h, Rgb colour) {
    const double c = w / 2.0;
    const double r = w / 2.0 - 5;
    PathFn ball = [=](cairo_t* k) { pathCircle(k, c, h / 2.0, r); };
    // The balls fly at 0.68, so the outline and seams are 4 wide.
    drawShaded(cr, ball, tonesOf(colour), {0, 7, 5});
    cairo_save(cr);
    cairo_new_path(cr);
    ball(cr);
    cairo_clip(cr);
    setColor(cr, pal::kOutline);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, c - r, h / 2.0);
    cairo_line_to(cr, c + r, h / 2.0);
    cairo_move_to(cr, c, h / 2.0 - r);
    cairo_line_to(cr, c, h / 2.0 + r);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c - r * 1.05, h / 2.0, r * 0.75, -M_PI / 2, M_PI / 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc_negative(cr, c + r * 1.05, h / 2.0, r * 0.75, -M_PI / 2, M_PI / 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    strokeOutline(cr, ball, 4);
}

} // namespace

PictureList courtPictures() {
    PictureList list;
    // The court is scaled to the window's width and centred; 960 × 900 holds the layout above (on a
    // 960 × 640 window its y 130..770 shows). A full-screen backdrop: a file of its own.
    list.push_back({"basket.png", kCourtW, kCourtH, PictureGroup::Loose, drawCourt});
    list.push_back({"basket_table.png", kTableW, kTableH, PictureGroup::Court, drawTable});
    list.push_back({"basket_net.png", kNetW, kNetH, PictureGroup::Court, drawNet});
    // The balls fly at 0.68: 70 square gives a ball of 48 on the court, a little smaller than the
    // rim (120 wide).
    list.push_back({"basket_red.png", 70, 70, PictureGroup::Court,
                    [](cairo_t* cr, int w, int h) { drawBall(cr, w, h, pal::kMalus); }});
    list.push_back({"basket_blue.png", 70, 70, PictureGroup::Court,
                    [](cairo_t* cr, int w, int h) { drawBall(cr, w, h, pal::kBonus); }});
    return list;
}

} // namespace assetgen
