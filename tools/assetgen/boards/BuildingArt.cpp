/*
 * Paints the small board buildings with cairo, each on the same stone plinth and in one of two
 * animation frames. drawBuilding sets up the coordinates, paints the plinth and hands over to one
 * function per kind, which composes its picture from shared parts such as wall, dome, door and
 * sign. Everything goes through the one cairo context, and later shapes cover earlier ones, so the
 * order of calls is the depth order. Colours, line settings and clips set along the way stay in
 * force until a cairo_restore.
 */
#include "BuildingArt.hpp"

#include "Canvas.hpp"
#include "TextArt.hpp"

#include <cmath>

namespace assetgen::boards {

namespace {

// Every coordinate below is in board-tile pixels around the footprint's centre, y up negative.
constexpr double kLine = 1.5; // outline width at tile size
// Large bodies share this look; smaller parts pass their own with lower values, down to a first
// value of kLine * 0.7 for the ball of an antenna.
const Look kLook{kLine, 2.2, 1.6};
// Keeps the outline width but sets the other two values to zero; the battlements of the guard
// tower use it.
const Look kFlat{kLine, 0, 0};

Tones tones(std::uint32_t base) {
    return tonesOf(hex(base));
}

// Paints from back to front: shadow, side, top. The side's lower curve has its control points at y
// 13, so it dips to 0.75 * 13 = 9.75, while the top ellipse ends at -3 + 10 = 7. That leaves a
// stone edge about 2.75 high in front, close to the 3 at the left and right ends.
void plinth(cairo_t* cr) {
    groundShadow(cr, 1, 2, 26, 11, 0.28);
    const Tones stone = tones(0x9C93BC);
    PathFn side = [](cairo_t* c) {
        cairo_move_to(c, -22, -3);
        cairo_line_to(c, -22, 0);
        cairo_curve_to(c, -22, 13, 22, 13, 22, 0);
        cairo_line_to(c, 22, -3);
        cairo_close_path(c);
    };
    fillPath(cr, side, stone.shadow);
    strokeOutline(cr, side, kLine);
    drawShaded(cr, [](cairo_t* c) { pathEllipse(c, 0, -3, 22, 10); }, stone, {kLine, 1.5, 1.2});
}

// Takes two opposite corners, not a size: rect(-20, -30, 20, -25) is 40 wide and 5 high. The upper
// corner comes first, as y grows downwards. The numbers are captured by value, so the returned
// path can be kept and drawn more than once.
PathFn rect(double x0, double y0, double x1, double y1, double r = 2.5) {
    return [=](cairo_t* c) { pathRoundedRect(c, x0, y0, x1 - x0, y1 - y0, r); };
}

// A wall standing on the plinth: x0..x1, from y top to the plinth (with a rounded foot).
void wall(cairo_t* cr, double x0, double x1, double top, const Tones& t) {
    drawShaded(cr, rect(x0, top, x1, -1, 3), t, kLook);
}

// A triangular roof whose eaves stick out 3 beyond the wall on both sides, with the ridge above
// the middle. For x -17..17, base -27 and height 18 the corners are (-20, -27), (20, -27) and (0,
// -45), before rounding.
void gable(cairo_t* cr, double x0, double x1, double base, double height, const Tones& t) {
    drawShaded(
        cr,
        [=](cairo_t* c) {
            pathRoundedPolygon(c, {{x0 - 3, base}, {(x0 + x1) / 2, base - height}, {x1 + 3, base}}, 2.5);
        },
        t, kLook);
}

// A single Bezier curve centred on x = 0. Such a curve rises to only three quarters of the height
// of its control points, hence the factor 1.33: with height 26 and base -2 the top lies at about
// -28.
void dome(cairo_t* cr, double rx, double height, double base, const Tones& t) {
    drawShaded(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, -rx, base);
            cairo_curve_to(c, -rx, base - height * 1.33, rx, base - height * 1.33, rx, base);
            cairo_close_path(c);
        },
        t, kLook);
}

// An arched door whose height counts from y = 0, although its foot is at -2. The arch has radius w
// / 2, so for w 9 and h 15 the straight sides end at -10.5 and the top is at -15. Keep h greater
// than w / 2 + 2, or the sides would run downwards from the foot.
void door(cairo_t* cr, double cx, double w, double h, Rgb c = hex(0x4B2A96)) {
    drawShaded(cr,
               [=](cairo_t* p) {
                   cairo_move_to(p, cx - w / 2, -2);
                   cairo_line_to(p, cx - w / 2, -h + w / 2);
                   cairo_arc(p, cx, -h + w / 2, w / 2, M_PI, 2 * M_PI);
                   cairo_line_to(p, cx + w / 2, -2);
                   cairo_close_path(p);
               },
               tonesOf(c), {kLine * 0.8, 1.0, 0.6});
}

// The glow reaches 2.4 times the radius and is painted first, so that it shows around the pane and
// not over it.
void window(cairo_t* cr, double cx, double cy, double r, bool lit) {
    if (lit) {
        radialGlow(cr, cx, cy, r * 2.4, pal::kGlow, 0.6);
    }
    drawShaded(cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r); }, tonesOf(lit ? pal::kGlow : hex(0x7FD3F5)),
               {kLine * 0.8, 0.8, 0.8});
}

// A round white sign with a coloured rim: the emblem goes on it.
void sign(cairo_t* cr, double cx, double cy, double r, Rgb rim) {
    drawShaded(cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r); }, tonesOf(rim), {kLine, 1.0, 0.8});
    // The white disc is 1.8 smaller in radius than the coloured one beneath, and the difference is
    // the visible rim. An emblem has to fit inside r - 1.8.
    fillPath(
        cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r - 1.8); }, pal::kWhite);
}

// The last two look values grow with the radius, so the star on a card back (r 3.4) and the one on
// the circus tent (r 7 or 8) are shaded in the same proportion.
void star(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    drawShaded(cr, [=](cairo_t* p) { pathStar(p, cx, cy, r, r * 0.48, 5, r * 0.12); }, tonesOf(c),
               {kLine * 0.8, r * 0.18, r * 0.1});
}

// The mast runs from its foot y0 up to y1, where the ball is painted afterwards and hides the end
// of the line.
void antenna(cairo_t* cr, double x, double y0, double y1, bool lit) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y0);
    cairo_line_to(cr, x, y1);
    setColor(cr, pal::kOutline);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    if (lit) {
        radialGlow(cr, x, y1, 6, pal::kMalus, 0.8);
    }
    drawShaded(cr, [=](cairo_t* c) { pathCircle(c, x, y1, 2.2); }, tonesOf(lit ? hex(0xFF8A8A) : pal::kMalus),
               {kLine * 0.7, 0.6, 0.5});
}

// 0 In & Out: a house with two doors and arrows in and out; the doors take turns standing open.
void inOut(cairo_t* cr, int f) {
    const Tones t = tones(0x2BA8A0);
    wall(cr, -17, 17, -27, t);
    gable(cr, -17, 17, -27, 18, tones(0xD1495B));
    // The darker fill stands for the open doorway: the left door in frame 0, the right one in
    // frame 1.
    door(cr, -8, 9, 15, f == 0 ? hex(0x2B2140) : hex(0x6A3FC8));
    door(cr, 8, 9, 15, f == 1 ? hex(0x2B2140) : hex(0x6A3FC8));
    sign(cr, 0, -34, 6.5, pal::kRim);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::kOutline);
    cairo_set_line_width(cr, 1.4);
    // The sign s mirrors one arrow into two: -1 gives the upper one at y -36 pointing left, 1 the
    // lower one at y -32 pointing right.
    for (int s : {-1, 1}) {
        const double y = -34 + s * 2;
        cairo_new_path(cr);
        cairo_move_to(cr, -3.5 * s, y);
        cairo_line_to(cr, 3.5 * s, y);
        cairo_move_to(cr, 1.5 * s, y - 1.6);
        cairo_line_to(cr, 3.5 * s, y);
        cairo_line_to(cr, 1.5 * s, y + 1.6);
        cairo_stroke(cr);
    }
}

// 1 Holes: a grassy mound with three holes; the critter pops up from one hole, then another.
void holes(cairo_t* cr, int f) {
    dome(cr, 20, 26, -2, tones(0x6BAF5B));
    const Point hole[3] = {{-9, -9}, {8, -10}, {0, -22}};
    for (int i = 0; i < 3; ++i) {
        fillPath(
            cr, [=](cairo_t* c) { pathEllipse(c, hole[i].x, hole[i].y, 5, 2.4); }, hex(0x2B2140));
    }
    // Frame 0 uses the hole at the top of the mound, frame 1 the left one.
    const Point p = hole[f == 0 ? 2 : 0];
    // The head is flat at the centre line of its hole and rises 6 above it (three quarters of 8).
    // Painted after the holes, it covers the back of the hole and leaves the front edge visible,
    // so the critter seems to stand inside.
    PathFn head = [=](cairo_t* c) {
        cairo_move_to(c, p.x - 4, p.y);
        cairo_curve_to(c, p.x - 4, p.y - 8, p.x + 4, p.y - 8, p.x + 4, p.y);
        cairo_close_path(c);
    };
    drawShaded(cr, head, tones(0xB07A52), {kLine * 0.8, 1.0, 0.8});
    fillPath(
        cr, [=](cairo_t* c) { pathCircle(c, p.x - 1.5, p.y - 4, 0.9); }, pal::kOutline);
    fillPath(
        cr, [=](cairo_t* c) { pathCircle(c, p.x + 1.5, p.y - 4, 0.9); }, pal::kOutline);
    fillPath(
        cr, [=](cairo_t* c) { pathEllipse(c, p.x, p.y - 2, 1.4, 1.0); }, hex(0xF48FB1));
}

// An 11 by 15 card centred on (cx, cy), with a heart on its face and a star on its back.
void card(cairo_t* cr, double cx, double cy, bool faceUp) {
    drawShaded(cr, rect(cx - 5.5, cy - 7.5, cx + 5.5, cy + 7.5, 2),
               faceUp ? tonesOf(pal::kWhite) : pal::kPurple, {kLine, 0.8, 0.6});
    if (faceUp) {
        fillPath(
            cr,
            [=](cairo_t* c) {
                // The heart starts at its lower tip, goes up the left lobe to the notch at cy -
                // 2.5 and returns down the right lobe.
                cairo_move_to(c, cx, cy + 3.5);
                cairo_curve_to(c, cx - 6, cy - 1, cx - 2.5, cy - 5.5, cx, cy - 2.5);
                cairo_curve_to(c, cx + 2.5, cy - 5.5, cx + 6, cy - 1, cx, cy + 3.5);
            },
            pal::kMalus);
    } else {
        star(cr, cx, cy, 3.4, pal::kRim);
    }
}

// 2 Memory: a hall with two big cards on its roof; one turns over, then the other.
void memory(cairo_t* cr, int f) {
    wall(cr, -18, 18, -26, tones(0x8E66E6));
    drawShaded(cr, rect(-20, -30, 20, -25, 2), tones(0x4B2A96), kLook);
    // The lit window is on the side opposite the card that is face up: in frame 0 the left card
    // shows its heart and the right window glows.
    window(cr, -9, -13, 3.2, f == 1);
    window(cr, 9, -13, 3.2, f == 0);
    card(cr, -7, -40, f == 0);
    card(cr, 7, -40, f == 1);
}

// The seams are a plain cross through the centre, stroked after the shading so that they stay
// visible.
void ball(cairo_t* cr, double cx, double cy, double r) {
    drawShaded(cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r); }, tones(0xF08A4B), {kLine * 0.8, 0.8, 0.6});
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    setColor(cr, pal::kOutline, 0.8);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
}

// 3 Basket: a gym with a hoop on its roof; the ball flies in.
void basket(cairo_t* cr, int f) {
    wall(cr, -17, 17, -24, tones(0xF0A202));
    door(cr, 0, 10, 15);
    // The post goes up to -42, behind the backboard that ends at -38, so its upper end is hidden.
    // Board, target square, ring and ball follow from back to front.
    drawShaded(cr, rect(-3, -42, 3, -24, 1), tones(0x9C93BC), {kLine, 0.8, 0.6});
    drawShaded(cr, rect(-11, -52, 11, -38, 2), tonesOf(pal::kWhite), {kLine, 1.0, 0.6});
    strokeOutline(cr, rect(-5, -49, 5, -42, 1), 1.1, pal::kMalus);
    cairo_new_path(cr);
    pathEllipse(cr, 0, -39, 6, 1.8);
    setColor(cr, pal::kMalus);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    if (f == 0) {
        ball(cr, 13, -44, 4);
    } else {
        // The ball covers y -46..-38 and is painted over the ring at -39, hiding its middle as if
        // dropping through.
        ball(cr, 0, -42, 4);
    }
}

// 4 Sequence: a round tower with four coloured lamps that light in turn.
void sequence(cairo_t* cr, int f) {
    drawShaded(cr, rect(-13, -40, 13, -1, 5), tones(0x1F77D0), kLook);
    dome(cr, 15, 9, -39, tones(0x4B2A96));
    antenna(cr, 0, -51, -57, f == 1);
    const Rgb lamp[4] = {pal::kMalus, hex(0x3CC46B), pal::kRim, hex(0x2FB5F0)};
    const Point at[4] = {{-5.5, -29}, {5.5, -29}, {-5.5, -18}, {5.5, -18}};
    for (int i = 0; i < 4; ++i) {
        // With two frames only two lamps ever light: index 0, top left, in frame 0 and index 3,
        // bottom right, in frame 1.
        const bool on = i == (f == 0 ? 0 : 3);
        if (on) {
            radialGlow(cr, at[i].x, at[i].y, 9, lamp[i], 0.8);
        }
        // The lit lamp is brightened and the others darkened from the same base colour, so each
        // keeps its hue.
        drawShaded(cr, [=](cairo_t* c) { pathCircle(c, at[i].x, at[i].y, 4); },
                   tonesOf(on ? lighter(lamp[i], 0.45) : darker(lamp[i], 0.25)), {kLine * 0.8, 0.8, 0.8});
    }
}

// 5 Numbers: a schoolhouse with a number board; the digits change colour.
void numbers(cairo_t* cr, int f) {
    wall(cr, -17, 17, -24, tones(0x3CC46B));
    door(cr, 0, 10, 15);
    window(cr, -10, -14, 2.8, false);
    window(cr, 10, -14, 2.8, false);
    drawShaded(cr, rect(-2, -32, 2, -24, 1), tones(0x9C93BC), {kLine, 0.6, 0.4});
    drawShaded(cr, rect(-19, -46, 19, -31, 3), tonesOf(pal::kWhite), {kLine, 1.0, 0.6});
    const Rgb digit[3] = {pal::kMalus, hex(0x1F77D0), hex(0x23954B)};
    const char* text[3] = {"1", "2", "3"};
    for (int i = 0; i < 3; ++i) {
        // The frame shifts the colours by one and the remainder wraps them: in frame 1 the "1"
        // takes digit[1], the "2" digit[2] and the "3" digit[0].
        drawText(cr, text[i], Font::Rounded, 12, -11 + i * 11, -38.5, 10, 12, digit[(i + f) % 3], 0);
    }
}

// 6 Who Is?: a dome with a question mark that lights up.
void whoIs(cairo_t* cr, int f) {
    dome(cr, 19, 28, -2, tones(0xD1495B));
    door(cr, 0, 10, 14);
    sign(cr, 0, -27, 8, pal::kRim);
    if (f == 1) {
        radialGlow(cr, 0, -27, 12, pal::kGlow, 0.7);
        // The radius 6.2 is the sign's 8 less its 1.8 rim, so the lit disc replaces exactly the
        // white area. The question mark has to come after it or it would be covered.
        fillPath(
            cr, [](cairo_t* c) { pathCircle(c, 0, -27, 6.2); }, pal::kGlow);
    }
    drawText(cr, "?", Font::Rounded, 15, 0, -27, 10, 13, hex(0x6A3FC8), 0);
}

// 7 Where Is?: a look-out tower with a big magnifying glass and a sweeping searchlight.
void whereIs(cairo_t* cr, int f) {
    // The beam points left in frame 0 and right in frame 1. It is painted before the tower, so
    // that the cabin covers its tip at (0, -46) and the light seems to come from the window.
    const double dir = f == 0 ? -1 : 1;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -46);
    cairo_line_to(cr, dir * 30, -58);
    cairo_line_to(cr, dir * 30, -44);
    cairo_close_path(cr);
    setColor(cr, pal::kGlow, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    drawShaded(
        cr,
        [](cairo_t* c) {
            pathRoundedPolygon(c, {{-12, -1}, {-8, -40}, {8, -40}, {12, -1}}, 2.5);
        },
        tones(0xF0C23B), kLook);
    drawShaded(cr, rect(-11, -47, 11, -39, 2), tones(0x6A3FC8), kLook);
    window(cr, 0, -43, 3, true);
    sign(cr, 0, -22, 7.5, hex(0x1F77D0));
    cairo_new_path(cr);
    pathCircle(cr, -1, -23, 3.6);
    // The handle starts 2.6 right of and 2.6 below the lens centre, a distance of about 3.7, which
    // is just on the rim of radius 3.6. The move begins a separate line, so nothing is drawn
    // across the lens.
    cairo_move_to(cr, 1.6, -20.4);
    cairo_line_to(cr, 4.8, -17.2);
    setColor(cr, pal::kOutline);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// 8 Disappearing: a magician's tent with a top hat; the sparkles dance.
void disappearing(cairo_t* cr, int f) {
    drawShaded(
        cr,
        [](cairo_t* c) {
            pathRoundedPolygon(c, {{-20, -1}, {0, -44}, {20, -1}}, 3);
        },
        tones(0x7B4FBF), kLook);
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -42);
        cairo_curve_to(cr, s * 4, -28, s * 7, -12, s * 10, -1);
        setColor(cr, hex(0x5B3FA8));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    door(cr, 0, 9, 13, hex(0x2B2140));
    // The crown comes first, the brim then covers its lower edge, and the band at -49..-47 sits
    // just above the brim.
    drawShaded(cr, rect(-6, -56, 6, -45, 1.5), tones(0x2B2140), {kLine, 0.8, 1.0});
    drawShaded(cr, rect(-9, -46.5, 9, -43.5, 1.5), tones(0x2B2140), {kLine, 0.6, 0.8});
    fillPath(cr, rect(-6, -49, 6, -47, 0.5), pal::kMalus);
    const Point sp[2][3] = {{{-14, -36}, {13, -30}, {10, -52}}, {{-12, -50}, {15, -40}, {-16, -24}}};
    // The frame indexes the table directly, so f must be 0 or 1; drawBuilding makes sure of that.
    for (const Point& p : sp[f]) {
        sparkle(cr, p.x, p.y, 3.5, pal::kGlow);
    }
}

// The pole is 14 long and the cloth 11 by 7, hanging to the right of x. Both long edges bend by
// the same amount at the same x, so the cloth keeps its height while it waves; frame 1 reverses
// the bend.
void chequerFlag(cairo_t* cr, double x, double top, int f) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, top + 14);
    cairo_line_to(cr, x, top);
    setColor(cr, pal::kOutline);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    const double wave = f == 0 ? 2 : -2;
    PathFn flag = [=](cairo_t* c) {
        cairo_move_to(c, x, top);
        cairo_curve_to(c, x + 4, top - wave, x + 7, top + wave, x + 11, top);
        cairo_line_to(c, x + 11, top + 7);
        cairo_curve_to(c, x + 7, top + 7 + wave, x + 4, top + 7 - wave, x, top + 7);
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    flag(cr);
    cairo_clip(cr);
    setColor(cr, pal::kWhite);
    cairo_paint(cr);
    // The squares are gathered in one path and filled together. Four columns of 2.75 give the
    // width of 11, and three rows of 3.4 starting 2 above the cloth cover its bent edges; the clip
    // trims the excess.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            if ((i + j) % 2 == 0) {
                cairo_rectangle(cr, x + i * 2.75, top - 2 + j * 3.4, 2.75, 3.4);
            }
        }
    }
    setColor(cr, pal::kOutline);
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline waits until the clip is gone, as otherwise the outer half of the stroke would be
    // cut off.
    strokeOutline(cr, flag, 1.0);
}

// 17 Finish: a golden tower crowned by a trophy, chequered flags waving.
void finish(cairo_t* cr, int f) {
    drawShaded(cr, rect(-14, -36, 14, -1, 4), tones(0xF4D35E), kLook);
    drawShaded(cr, rect(-17, -40, 17, -34, 2), tones(0x6A3FC8), kLook);
    door(cr, 0, 10, 16);
    // The poles start at -54 and reach down 14 to -40, the top of the roof slab. The second flag
    // gets the other frame, so the two wave in opposition.
    chequerFlag(cr, -15, -54, f);
    chequerFlag(cr, 4, -54, 1 - f);
    PathFn cup = [](cairo_t* c) {
        cairo_move_to(c, -7, -58);
        cairo_line_to(c, 7, -58);
        cairo_curve_to(c, 7, -49, 3, -47, 1.5, -46);
        cairo_line_to(c, 1.5, -43);
        cairo_line_to(c, 4.5, -41);
        cairo_line_to(c, -4.5, -41);
        cairo_line_to(c, -1.5, -43);
        cairo_line_to(c, -1.5, -46);
        cairo_curve_to(c, -3, -47, -7, -49, -7, -58);
        cairo_close_path(c);
    };
    if (f == 1) {
        radialGlow(cr, 0, -52, 13, pal::kGlow, 0.7);
    }
    // Painted after the flags because the cup, up to 7 wide on each side, overlaps the right flag,
    // which begins at x 4.
    drawShaded(cr, cup, tones(0xF0A202), {kLine, 1.2, 1.0});
}

// 18 JOLLY: a circus tent in every colour with a star on top that twinkles.
void jolly(cairo_t* cr, int f) {
    const Rgb stripe[4] = {pal::kMalus, pal::kRim, hex(0x3CC46B), hex(0x2FB5F0)};
    PathFn tent = [](cairo_t* c) { pathRoundedPolygon(c, {{-20, -1}, {0, -40}, {20, -1}}, 3); };
    cairo_save(cr);
    cairo_new_path(cr);
    tent(cr);
    cairo_clip(cr);
    // Eight wedges fan out from a point above the tent, each 5.5 wide at the ground, covering
    // -22..22. The tent spans only -20..20, so the clip gives the stripes their edge. Each of the
    // four colours appears twice.
    for (int i = 0; i < 8; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -44);
        cairo_line_to(cr, -22 + i * 5.5, 0);
        cairo_line_to(cr, -22 + (i + 1) * 5.5, 0);
        cairo_close_path(cr);
        setColor(cr, stripe[i % 4]);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    strokeOutline(cr, tent, kLine);
    door(cr, 0, 9, 13, hex(0x2B2140));
    if (f == 1) {
        radialGlow(cr, 0, -47, 12, pal::kGlow, 0.8);
    }
    star(cr, 0, -47, f == 0 ? 7 : 8, pal::kRim);
}

// 19 SHIELD: a guard tower with a shield that gleams.
void shield(cairo_t* cr, int f) {
    drawShaded(cr, rect(-14, -36, 14, -1, 3), tones(0x5B7FD0), kLook);
    for (int i = 0; i < 4; ++i) {
        // Each merlon is 6 wide with a gap of 2, from -15 to 15 in all. They reach down to -35, 1
        // below the top of the wall at -36, so that they join it.
        drawShaded(cr, rect(-15 + i * 8, -42, -9 + i * 8, -35, 1.2), tones(0x5B7FD0), kFlat);
    }
    door(cr, 0, 9, 13);
    PathFn crest = [](cairo_t* c) {
        cairo_move_to(c, -8, -31);
        cairo_line_to(c, 8, -31);
        cairo_curve_to(c, 8, -22, 5, -18, 0, -15);
        cairo_curve_to(c, -5, -18, -8, -22, -8, -31);
        cairo_close_path(c);
    };
    drawShaded(cr, crest, tonesOf(pal::kBonus), {kLine, 1.2, 1.0});
    fillPath(cr, rect(-1.2, -29, 1.2, -18, 0.6), pal::kWhite);
    fillPath(cr, rect(-6, -26, 6, -23.6, 0.6), pal::kWhite);
    if (f == 1) {
        sparkle(cr, 5, -28, 4, pal::kWhite);
    }
}

// 20 TV: a studio with a big screen and an antenna; the programme changes.
void tv(cairo_t* cr, int f) {
    drawShaded(cr, rect(-19, -34, 19, -1, 4), tones(0x4B2A96), kLook);
    antenna(cr, -6, -34, -46, false);
    antenna(cr, 6, -34, -44, true);
    // The screen is repainted whole in the colour of its frame, then gets a star in frame 0 or a
    // smiling face in frame 1.
    drawShaded(cr, rect(-14, -30, 14, -10, 3), tonesOf(f == 0 ? hex(0x2FB5F0) : hex(0x3CC46B)),
               {kLine, 1.0, 1.2});
    if (f == 0) {
        star(cr, 0, -20, 6, pal::kRim);
    } else {
        fillPath(
            cr, [](cairo_t* c) { pathCircle(c, 0, -20, 6); }, pal::kRim);
        strokeOutline(
            cr, [](cairo_t* c) { pathCircle(c, 0, -20, 6); }, 1.0);
        fillPath(
            cr, [](cairo_t* c) { pathCircle(c, -2, -21.5, 0.9); }, pal::kOutline);
        fillPath(
            cr, [](cairo_t* c) { pathCircle(c, 2, -21.5, 0.9); }, pal::kOutline);
        cairo_new_path(cr);
        // Angles grow clockwise here because y points down, so this arc from just past 0 to just
        // short of pi passes through the bottom and forms a smile.
        cairo_arc(cr, 0, -19.5, 2.8, 0.2, M_PI - 0.2);
        setColor(cr, pal::kOutline);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    fillPath(cr, rect(-10, -6, -4, -3, 1), hex(0x8E66E6));
    fillPath(cr, rect(4, -6, 10, -3, 1), hex(0x8E66E6));
}

// 21 LOLLIPOP: a sweet shop with a striped awning and a giant lollipop whose swirl turns.
void lollipop(cairo_t* cr, int f) {
    wall(cr, -17, 17, -24, tones(0xFF8FB8));
    door(cr, 0, 9, 13);
    PathFn awning = [](cairo_t* c) { pathRoundedRect(c, -20, -28, 40, 8, 3); };
    cairo_save(cr);
    cairo_new_path(cr);
    awning(cr);
    cairo_clip(cr);
    // Eight stripes of 5 fill the awning's width of 40; the clip rounds off the corners of the
    // outer ones.
    for (int i = 0; i < 8; ++i) {
        cairo_rectangle(cr, -20 + i * 5, -28, 5, 8);
        setColor(cr, i % 2 ? pal::kWhite : pal::kMalus);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    strokeOutline(cr, awning, kLine);
    // The stick stands in front of the awning's upper edge, and the candy painted next hides
    // everything above -38.
    drawShaded(cr, rect(-1.3, -44, 1.3, -27, 0.8), tonesOf(pal::kWhite), {kLine * 0.8, 0.4, 0});
    const double cy = -47;
    drawShaded(cr, [=](cairo_t* c) { pathCircle(c, 0, cy, 9); }, tones(0xFF5E8A), {kLine, 1.2, 1.0});
    cairo_new_path(cr);
    // The spiral makes almost two turns. The last step is a = 12.4, where the radius is 0.6 + 7.44
    // = 8.04; with half the line width added it still stays inside the candy's radius of 9. Frame
    // 1 turns it by a quarter.
    for (double a = 0; a < 4 * M_PI; a += 0.2) {
        const double r = 0.6 + a * 0.6;
        const double ang = a + (f == 0 ? 0 : M_PI / 2);
        const double x = r * std::cos(ang), y = cy + r * std::sin(ang);
        // Only the first pass has a exactly 0, so the path has one starting point and the rest is
        // joined to it.
        a == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    setColor(cr, pal::kWhite);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

} // namespace

// Draws one building with the centre of its footprint at (cx, baseY), given in the caller's units
// because the move comes before the scaling. The save and restore pair keeps the transformation
// and every line setting of the building functions away from the caller.
void drawBuilding(cairo_t* cr, int kind, int frame, double cx, double baseY, double scale) {
    cairo_save(cr);
    cairo_translate(cr, cx, baseY);
    cairo_scale(cr, scale, scale);
    plinth(cr);
    // Moves the origin to the centre of the plinth's top face, so that buildings stand at y = 0.
    // This comes after the scaling and grows with it: at scale 2 the lift is 6.
    cairo_translate(cr, 0, -3);
    // Any frame other than 0 counts as the second one.
    const int f = frame == 0 ? 0 : 1;
    switch (kind) {
    case 0:
        inOut(cr, f);
        break;
    case 1:
        holes(cr, f);
        break;
    case 2:
        memory(cr, f);
        break;
    case 3:
        basket(cr, f);
        break;
    case 4:
        sequence(cr, f);
        break;
    case 5:
        numbers(cr, f);
        break;
    case 6:
        whoIs(cr, f);
        break;
    case 7:
        whereIs(cr, f);
        break;
    case 8:
        disappearing(cr, f);
        break;
    case 17:
        finish(cr, f);
        break;
    case 18:
        jolly(cr, f);
        break;
    case 19:
        shield(cr, f);
        break;
    case 20:
        tv(cr, f);
        break;
    case 21:
        lollipop(cr, f);
        break;
    // The cases match kBuildingKinds; any other kind, such as 9, leaves the bare plinth.
    default:
        break;
    }
    cairo_restore(cr);
}

} // namespace assetgen::boards
