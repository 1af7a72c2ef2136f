/*
 * Draws the scenery pieces that stand on a cell of the board, in the colours and shapes of one
 * planet's style. drawScenery picks the piece and composes it from small helpers for rocks,
 * crystal shards, stems and leaves, painting from back to front, with the ground shadow first
 * where a piece has one. The flora of the style does more than choose the plant: Flora::Pine also
 * stands for the icy look and changes the bush, the mound and the spire, so giving a planet
 * another flora alters those pieces too.
 */
#include "SceneryArt.hpp"

#include "Canvas.hpp"

#include <cmath>

namespace assetgen::boards {

namespace {

// The helpers place things relative to this point, with y growing downwards, so kCy - 20 is 20
// pixels above the cell's centre.
constexpr double kCx = 32, kCy = 48; // centre of the cell in a 64 × 64 picture
// The outline width shared by the shaded shapes and, through stem, by stroked lines; changing it
// in one place keeps them matching.
constexpr double kLine = 1.3;
const Look kLook{kLine, 2.0, 1.4};

// The shadow's height follows from the cell's centre and not from the piece, so a caller gives
// only the x and half width. Call it before drawing the piece, or it darkens the piece itself.
void shadowUnder(cairo_t* cr, double x, double rx) {
    groundShadow(cr, x + 1, kCy + 1.5, rx, rx * 0.45, 0.25);
}

void rock(cairo_t* cr, const PlanetStyle& s, double x, double y, double rx, double ry, double tilt = 0) {
    PathFn shape = [=](cairo_t* c) {
        pathRoundedPolygon(c,
                           {{x - rx, y},
                            {x - rx * 0.8, y - ry * 0.8 - tilt},
                            {x - rx * 0.2, y - ry - tilt},
                            {x + rx * 0.6, y - ry * 0.85 + tilt},
                            {x + rx, y - ry * 0.2},
                            {x + rx * 0.8, y + ry * 0.25},
                            {x - rx * 0.6, y + ry * 0.3}},
                           std::min(rx, ry) * 0.35);
    };
    drawShaded(cr, shape, tonesOf(s.rock), kLook);
}

// A crystal with its foot fixed on base and its upper part moved sideways by lean; the shoulders
// sit at 78% of the height. With x 34, base 49, height 36 and lean 2, the tip is at (36, 13) and
// the shoulders are at about y 20.9.
void shard(cairo_t* cr, Rgb c, double x, double base, double w, double h, double lean) {
    PathFn shape = [=](cairo_t* p) {
        cairo_move_to(p, x - w / 2, base);
        cairo_line_to(p, x - w / 2 + lean, base - h * 0.78);
        cairo_line_to(p, x + lean, base - h);
        cairo_line_to(p, x + w / 2 + lean, base - h * 0.78);
        cairo_line_to(p, x + w / 2, base);
        cairo_close_path(p);
    };
    drawShaded(cr, shape, tonesOf(c), {kLine, w * 0.22, w * 0.14});
    // The bright facet down the middle.
    cairo_new_path(cr);
    // The line stops 1.5 pixels short of the tip and the foot, which keeps it inside the outline.
    cairo_move_to(cr, x + lean, base - h + 1.5);
    cairo_line_to(cr, x + lean * 0.3, base - 1.5);
    setColor(cr, pal::kWhite, 0.55);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void leafBlob(cairo_t* cr, Rgb c, double x, double y, double r) {
    drawShaded(cr, [=](cairo_t* p) { pathCircle(p, x, y, r); }, tonesOf(c), {kLine, r * 0.25, r * 0.15});
}

// Both control points lie at mid height, straight above or below their ends, so the stem leaves
// and arrives vertically and bends between; with equal x values it is a straight line.
void stem(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0, (y0 + y1) / 2, x1, (y0 + y1) / 2, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, pal::kOutline);
    // The outline is a wider stroke under the coloured one: a stem of 2.2 is first stroked 4.8
    // wide, leaving kLine visible on each side.
    cairo_set_line_width(cr, width + 2 * kLine);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// One plant of the planet's flora, standing at x with its top `height` above the ground.
void plant(cairo_t* cr, const PlanetStyle& s, double x, double height) {
    // The foot is one pixel below the cell's centre, whatever the height. The shapes below are
    // fractions of height, and some tips go a little beyond it, so leave room at the top of the
    // picture when asking for a taller plant.
    const double base = kCy + 1;
    switch (s.flora) {
    case Flora::Cactus: {
        // The floor of 5 keeps small cacti from becoming threads: a height of 20 would give 4.4,
        // while 36 gives 7.92.
        const double w = std::max(5.0, height * 0.22);
        drawShaded(
            cr, [=](cairo_t* c) { pathRoundedRect(c, x - w / 2, base - height, w, height, w / 2); },
            tonesOf(s.plant), kLook);
        // Short cacti stay bare. Of the heights asked for in drawScenery, 7, 10 and 13 have no
        // arms, while 20 and 36 do.
        if (height > 16) {
            for (int side : {-1, 1}) {
                const double ax = x + side * (w / 2 + w * 0.45);
                // The left arm starts higher than the right one, so the two sides do not mirror
                // each other.
                const double top = base - height * (side < 0 ? 0.72 : 0.6);
                drawShaded(
                    cr,
                    [=](cairo_t* c) {
                        pathRoundedRect(c, ax - w * 0.35, top, w * 0.7, height * 0.34, w * 0.35);
                    },
                    tonesOf(s.plant), kLook);
                // A short bar joins the arm to the trunk. It is drawn after both so that it covers
                // their outlines where they meet, and the min and abs make it work on either side.
                drawShaded(cr,
                           [=](cairo_t* c) {
                               pathRoundedRect(c, std::min(ax, x) - 0.5, top + height * 0.26,
                                               std::abs(ax - x) + 1, w * 0.55, w * 0.27);
                           },
                           tonesOf(s.plant), {kLine, 0.8, 0.5});
            }
        }
        leafBlob(cr, s.bloom, x, base - height - 1, std::max(2.0, w * 0.35));
        break;
    }
    case Flora::Fern: {
        stem(cr, x, base, x, base - height * 0.55, 2.2, darker(s.plant, 0.2));
        for (int i = 0; i < 5; ++i) {
            // Minus a quarter turn points up because y grows downwards. The five leaves are 0.55
            // radians apart, from 1.1 left to 1.1 right of vertical, and start at the stem's top;
            // the middle one is longer and ends 1.1 heights above the foot.
            const double a = -M_PI / 2 + (i - 2) * 0.55;
            const double len = height * (i == 2 ? 0.55 : 0.45);
            const double tx = x + std::cos(a) * len, ty = base - height * 0.55 + std::sin(a) * len;
            PathFn leaf = [=](cairo_t* c) {
                cairo_move_to(c, x, base - height * 0.55);
                cairo_curve_to(c, x + (tx - x) * 0.3 - 3, ty + 4, tx - 2, ty, tx, ty);
                cairo_curve_to(c, tx + 2, ty + 2, x + (tx - x) * 0.5 + 3, ty + 6, x, base - height * 0.55);
                cairo_close_path(c);
            };
            drawShaded(cr, leaf, tonesOf(s.plant), {kLine, 1.0, 0.6});
        }
        break;
    }
    case Flora::Mushroom: {
        const double w = height * 0.28;
        drawShaded(
            cr,
            [=](cairo_t* c) { pathRoundedRect(c, x - w / 2, base - height * 0.7, w, height * 0.7, w * 0.4); },
            tonesOf(s.plant), kLook);
        // capW is half the width of the cap, so the whole cap is 1.24 heights wide. Its rim is at
        // 0.62 of the height, below the stalk's top at 0.7, so the cap must be drawn second to
        // hide that end.
        const double capW = height * 0.62, capH = height * 0.42;
        PathFn cap = [=](cairo_t* c) {
            cairo_move_to(c, x - capW, base - height * 0.62);
            // The curve does not reach its control points: its peak is a quarter of 0.62 plus
            // three quarters of 1.084, about 0.97 of the height.
            cairo_curve_to(c, x - capW, base - height - capH * 0.2, x + capW, base - height - capH * 0.2,
                           x + capW, base - height * 0.62);
            cairo_close_path(c);
        };
        drawShaded(cr, cap, tonesOf(s.bloom), kLook);
        for (int i = 0; i < 3; ++i) {
            fillPath(
                cr,
                [=](cairo_t* c) {
                    pathEllipse(c, x + (i - 1) * capW * 0.5, base - height * 0.8 - (i == 1 ? capH * 0.25 : 0),
                                capW * 0.13, capW * 0.1);
                },
                pal::kWhite);
        }
        break;
    }
    case Flora::Pine: {
        stem(cr, x, base, x, base - height * 0.3, 2.6, hex(0x7A5A48));
        for (int i = 0; i < 3; ++i) {
            // Tiers go from the bottom up, each one covering the tip of the tier below: the first
            // peaks at 0.22 + 0.42 = 0.64 of the height, while the second starts at 0.46.
            const double tierBase = base - height * (0.22 + i * 0.24);
            const double half = height * (0.36 - i * 0.08);
            PathFn tier = [=](cairo_t* c) {
                pathRoundedPolygon(
                    c, {{x - half, tierBase}, {x, tierBase - height * 0.42}, {x + half, tierBase}}, 1.6);
            };
            drawShaded(cr, tier, tonesOf(s.plant), {kLine, 1.4, 0.8});
            // Snow on each tier.
            fillPath(
                cr,
                [=](cairo_t* c) {
                    pathRoundedPolygon(c,
                                       {{x - half * 0.45, tierBase - height * 0.23},
                                        {x, tierBase - height * 0.4},
                                        {x + half * 0.45, tierBase - height * 0.23}},
                                       1.0);
                },
                pal::kWhite, 0.9);
        }
        break;
    }
    case Flora::Flower: {
        stem(cr, x, base, x + height * 0.05, base - height * 0.72, 2.0, s.plant);
        const double leafY = base - height * 0.32;
        drawShaded(cr, [=](cairo_t* c) { pathEllipse(c, x - 4, leafY, 4, 2); }, tonesOf(s.plant),
                   {kLine, 0.6, 0.4});
        // The head is centred over the leaning end of the stem. Five petals sit 0.8 r from its
        // centre, the first one straight up; with a radius of 0.62 r neighbours overlap, and the
        // small hole between them is closed by the golden disc drawn last.
        const double cx = x + height * 0.05, cy = base - height * 0.78, r = std::max(3.0, height * 0.2);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5 - M_PI / 2;
            leafBlob(cr, s.bloom, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, r * 0.62);
        }
        leafBlob(cr, pal::kRim, cx, cy, r * 0.45);
        break;
    }
    }
}

void bush(cairo_t* cr, const PlanetStyle& s) {
    shadowUnder(cr, kCx, 14);
    const Rgb leaf = s.flora == Flora::Pine ? lighter(s.plant, 0.1) : s.plant;
    // The two lower leaf balls are darker and go first, so the brighter one in front gives the
    // bush depth.
    leafBlob(cr, darker(leaf, 0.08), kCx - 7, kCy - 5, 7);
    leafBlob(cr, darker(leaf, 0.08), kCx + 7, kCy - 5, 7);
    leafBlob(cr, leaf, kCx, kCy - 10, 8.5);
    if (s.flora == Flora::Pine) {
        fillPath(
            cr, [](cairo_t* c) { pathEllipse(c, kCx - 1, kCy - 16, 5, 2.2); }, pal::kWhite, 0.95);
        // The snowy bush ends here, with a white cap in place of the blossoms below.
        return;
    }
    for (const Point& p : {Point{kCx - 6, kCy - 9}, Point{kCx + 5, kCy - 13}, Point{kCx + 8, kCy - 5}}) {
        leafBlob(cr, s.bloom, p.x, p.y, 2.0);
    }
}

void mound(cairo_t* cr, const PlanetStyle& s) {
    // White or pale rose drifts for the Pine and Flower planets; the others use the lightest of
    // their ground tones.
    const Rgb c = s.flora == Flora::Pine     ? hex(0xF2FBFC)
                  : s.flora == Flora::Flower ? hex(0xFFF0F7)
                                             : s.ground[3];
    PathFn shape = [](cairo_t* p) {
        cairo_move_to(p, kCx - 18, kCy + 2);
        // The control points are 10 and 12 above the centre, but the curve itself rises only about
        // 8.
        cairo_curve_to(p, kCx - 14, kCy - 10, kCx + 10, kCy - 12, kCx + 18, kCy + 2);
        cairo_close_path(p);
    };
    drawShaded(cr, shape, tonesOf(c), {kLine, 2.0, 1.6});
}

void landmark(cairo_t* cr, const PlanetStyle& s) {
    shadowUnder(cr, kCx, 18);
    switch (s.landmark) {
    case Landmark::Rover: {
        // A little explorer rover with its mast camera up.
        for (double wx : {kCx - 11, kCx, kCx + 11}) {
            // The wheels go first: their tops at 42.8 disappear behind the body, whose lower edge
            // is at 44.
            drawShaded(cr, [=](cairo_t* c) { pathCircle(c, wx, kCy - 1, 4.2); }, tonesOf(hex(0x5B5470)),
                       {kLine, 1.0, 0.6});
        }
        drawShaded(
            cr, [](cairo_t* c) { pathRoundedRect(c, kCx - 15, kCy - 14, 30, 10, 3); }, tonesOf(hex(0xE8E4F4)),
            kLook);
        drawShaded(cr, [](cairo_t* c) { pathRoundedRect(c, kCx - 12, kCy - 18, 14, 4, 1.5); },
                   tonesOf(hex(0x2FB5F0)), {kLine, 0.8, 0.5});
        stem(cr, kCx + 8, kCy - 14, kCx + 8, kCy - 28, 1.6, hex(0xE8E4F4));
        drawShaded(cr, [](cairo_t* c) { pathRoundedRect(c, kCx + 4, kCy - 33, 9, 6, 2); },
                   tonesOf(hex(0xE8E4F4)), {kLine, 0.8, 0.5});
        fillPath(
            cr, [](cairo_t* c) { pathCircle(c, kCx + 10, kCy - 30, 1.4); }, pal::kOutline);
        break;
    }
    case Landmark::RingStone: {
        // A round stone with its own little ring, like the planet.
        drawShaded(
            cr, [](cairo_t* c) { pathCircle(c, kCx, kCy - 16, 12); }, tonesOf(s.rock), kLook);
        cairo_save(cr);
        // Moving the origin to the stone's middle makes the ring turn about that point; the
        // negative angle lifts its right end. The restore is needed so later drawing is not
        // tilted.
        cairo_translate(cr, kCx, kCy - 16);
        cairo_rotate(cr, -0.3);
        cairo_new_path(cr);
        pathEllipse(cr, 0, 0, 21, 5);
        setColor(cr, pal::kOutline);
        cairo_set_line_width(cr, 4.6);
        cairo_stroke_preserve(cr);
        setColor(cr, s.crystal);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    }
    case Landmark::StormStone: {
        // A boulder carved with the great storm's swirl.
        rock(cr, s, kCx, kCy - 2, 17, 22, 2);
        cairo_new_path(cr);
        // One and a half turns, with the radius growing from 1 to about 11; the vertical factor
        // 0.7 flattens the swirl.
        for (double a = 0; a < 3 * M_PI; a += 0.2) {
            const double r = 1 + a * 1.1;
            const double x = kCx + r * std::cos(a), y = kCy - 14 + r * 0.7 * std::sin(a);
            a == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        setColor(cr, hex(0xD1495B));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        break;
    }
    case Landmark::IceHeart: {
        // The great heart of ice.
        PathFn heart = [](cairo_t* c) {
            cairo_move_to(c, kCx, kCy);
            cairo_curve_to(c, kCx - 20, kCy - 12, kCx - 12, kCy - 32, kCx, kCy - 22);
            cairo_curve_to(c, kCx + 12, kCy - 32, kCx + 20, kCy - 12, kCx, kCy);
            cairo_close_path(c);
        };
        // The glow has to come before the heart, or it would wash out the shading.
        radialGlow(cr, kCx, kCy - 16, 22, pal::kWhite, 0.4);
        drawShaded(cr, heart, tonesOf(s.bloom), kLook);
        sparkle(cr, kCx - 6, kCy - 20, 3, pal::kWhite);
        break;
    }
    case Landmark::GiantBloom:
        // This goes through plant, so what grows is the style's flora at height 40, not a flower
        // by itself. A Flower of that height reaches 0.78 × 40 + 1.42 × 8, about 42.6 above its
        // foot.
        plant(cr, s, kCx, 40);
        break;
    }
}

void beacon(cairo_t* cr, const PlanetStyle& s) {
    shadowUnder(cr, kCx, 10);
    drawShaded(
        cr,
        [](cairo_t* c) {
            pathRoundedPolygon(c, {{kCx - 7, kCy + 1}, {kCx, kCy - 34}, {kCx + 7, kCy + 1}}, 1.5);
        },
        tonesOf(hex(0xB8B0D6)), kLook);
    for (int i = 1; i < 4; ++i) {
        cairo_new_path(cr);
        // The mast narrows by 7 × 8.7 / 35 = 1.74 on each side per step and the bars by 1.6, so
        // their ends keep reaching the outline. Change the mast's height or width together with
        // these numbers.
        cairo_move_to(cr, kCx - 7 + i * 1.6, kCy + 1 - i * 8.7);
        cairo_line_to(cr, kCx + 7 - i * 1.6, kCy + 1 - i * 8.7);
        setColor(cr, pal::kOutline, 0.8);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    // Glow first, then the lamp over it; the lamp's lower edge also covers the tip of the mast.
    radialGlow(cr, kCx, kCy - 36, 9, s.accent, 0.7);
    drawShaded(cr, [](cairo_t* c) { pathCircle(c, kCx, kCy - 36, 3.2); }, tonesOf(s.accent),
               {kLine, 0.8, 0.6});
}

} // namespace

// Bush, landmark and beacon paint their own shadows, so none is added for them here. There is no
// default case: a new Scenery value draws nothing until it gets its own case.
void drawScenery(cairo_t* cr, const PlanetStyle& s, Scenery piece) {
    switch (piece) {
    case Scenery::Pebbles:
        for (const Point& p : {Point{kCx - 9, kCy}, Point{kCx + 4, kCy - 3}, Point{kCx + 10, kCy + 3}}) {
            rock(cr, s, p.x, p.y, 3.5, 2.6);
        }
        break;
    case Scenery::Stones:
        shadowUnder(cr, kCx, 12);
        rock(cr, s, kCx - 6, kCy - 1, 7, 5);
        rock(cr, s, kCx + 7, kCy + 1, 5, 4);
        break;
    case Scenery::FlatRock:
        shadowUnder(cr, kCx, 15);
        rock(cr, s, kCx, kCy, 15, 5);
        break;
    case Scenery::Boulder:
        shadowUnder(cr, kCx, 12);
        rock(cr, s, kCx, kCy - 2, 11, 13, 1.5);
        break;
    case Scenery::BigBoulder:
        shadowUnder(cr, kCx, 17);
        // The big rock is drawn first so the small one at its right stands in front.
        rock(cr, s, kCx - 5, kCy - 3, 13, 17, 2);
        rock(cr, s, kCx + 10, kCy, 8, 8);
        break;
    case Scenery::Spire:
        shadowUnder(cr, kCx, 10);
        // The icy planet gets a single tall crystal in place of the layered rock.
        if (s.flora == Flora::Pine) {
            shard(cr, s.crystal, kCx, kCy + 1, 13, 40, 1.5);
        } else {
            drawShaded(
                cr,
                [](cairo_t* c) {
                    pathRoundedPolygon(c,
                                       {{kCx - 9, kCy + 1},
                                        {kCx - 6, kCy - 24},
                                        {kCx - 8, kCy - 34},
                                        {kCx + 4, kCy - 38},
                                        {kCx + 6, kCy - 22},
                                        {kCx + 9, kCy + 1}},
                                       3);
                },
                tonesOf(s.rock), kLook);
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, kCx - 7, kCy - 6 - i * 10);
                cairo_line_to(cr, kCx + 7, kCy - 8 - i * 10);
                setColor(cr, darker(s.rock, 0.25), 0.8);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
        }
        break;
    case Scenery::Crystal:
        shadowUnder(cr, kCx, 8);
        shard(cr, s.crystal, kCx, kCy + 1, 9, 20, 1);
        break;
    case Scenery::CrystalCluster:
        shadowUnder(cr, kCx, 13);
        // The side shards lean outwards and are drawn first, so the taller upright one covers
        // their inner edges.
        shard(cr, s.crystal2, kCx - 8, kCy + 1, 7, 14, -3);
        shard(cr, s.crystal2, kCx + 8, kCy + 2, 7, 12, 3);
        shard(cr, s.crystal, kCx, kCy + 2, 9, 22, 0);
        break;
    case Scenery::TallCrystal:
        shadowUnder(cr, kCx, 12);
        radialGlow(cr, kCx, kCy - 18, 18, s.crystal, 0.35);
        shard(cr, s.crystal, kCx + 2, kCy + 1, 11, 36, 2);
        shard(cr, s.crystal2, kCx - 8, kCy + 2, 7, 15, -3);
        break;
    case Scenery::Sprout:
        shadowUnder(cr, kCx, 6);
        plant(cr, s, kCx - 4, 10);
        plant(cr, s, kCx + 6, 7);
        break;
    case Scenery::Plant:
        shadowUnder(cr, kCx, 9);
        plant(cr, s, kCx, 20);
        break;
    case Scenery::TallPlant:
        shadowUnder(cr, kCx, 12);
        plant(cr, s, kCx + 2, 36);
        // The small companion is drawn last, in front of the tall plant; at height 13 a cactus has
        // no arms.
        plant(cr, s, kCx - 10, 13);
        break;
    case Scenery::Bush:
        bush(cr, s);
        break;
    case Scenery::Mound:
        mound(cr, s);
        break;
    case Scenery::Landmark:
        landmark(cr, s);
        break;
    case Scenery::Beacon:
        beacon(cr, s);
        break;
    }
}

} // namespace assetgen::boards
