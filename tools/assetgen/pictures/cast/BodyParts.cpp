/*
 * Draws the figure's body below the face: back pieces, legs, torso, arms and neckwear, picked from
 * the Look and placed by the Build and the solved Skeleton that travel together in a Figure. The
 * paint functions keep no state between calls and lay their pieces over what is already on the
 * surface, so both the order of calls and the order of statements inside decide what hides what.
 * Limbs, tail and the loose scarf end use the skeleton's joints directly, while torso, cape and
 * jet pack are laid out in torso coordinates and neckwear in a frame at the neck. A head-only
 * figure makes every paint function return at once.
 */
#include "tools/assetgen/pictures/cast/BodyParts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen::cast {

namespace {

constexpr double kPi = std::numbers::pi;
// Both jets, the orb's and the jet pack's, take their flames from these two colours, so a change
// here recolours them together.
constexpr Rgb kFlameOuter = hex(0xFF8A3D);
constexpr Rgb kFlameInner = hex(0xFFE27A);

bool longSleeves(Outfit o) {
    switch (o) {
    case Outfit::Tee:
    case Outfit::Dress:
    case Outfit::Tunic:
    case Outfit::Overalls:
    case Outfit::Fur:
    case Outfit::Metal:
        return false;
    // An outfit not listed above gets full sleeves, so a new short-sleeved or bare-armed outfit
    // has to be added to the list. paintArm combines this answer with the body kind: non-human
    // arms stay bare whatever it says.
    default:
        return true;
    }
}

void tubePath(cairo_t* cr, Pt p0, Pt c1, Pt c2, Pt p1, double r0, double r1) {
    // The full qualification is needed: this overload hides the one taking plain coordinates from
    // an unqualified lookup, which would stop here and find no match for twelve arguments.
    assetgen::cast::tubePath(cr, p0.x, p0.y, c1.x, c1.y, c2.x, c2.y, p1.x, p1.y, r0, r1);
}

// Half width of the torso's outfit at the hips and its lowest point, in torso coordinates.
struct Hem {
    double halfWidth;
    double bottom;
};

// Gives the lower edge for torsoPath, and outfitDetails ends its seams and buttons relative to the
// same bottom, so garment and details move together when a number changes here. A dress, for
// example, flares 7.5 beyond the hips on each side and ends 11 below the hip line, while the
// default stops 2.5 below it.
Hem hemFor(const Figure& f) {
    const Build& b = f.build;
    switch (f.look.outfit) {
    case Outfit::Dress:
        return {b.torsoBottom + 7.5, 11.0};
    case Outfit::Coat:
        return {b.torsoBottom + 2.5, 7.0};
    case Outfit::Tunic:
        return {b.torsoBottom + 2.5, 6.0};
    case Outfit::Chef:
    case Outfit::Cardigan:
        return {b.torsoBottom + 1.0, 4.0};
    case Outfit::SpaceSuit:
        return {b.torsoBottom + 2.0, 3.0};
    default:
        return {b.torsoBottom, 2.5};
    }
}

// Returns the y of the neck measured from the hip line, which is 0 in torso coordinates. It is
// negative because y grows downwards, so top * 0.4 lies above the hips and heights are written
// with -top. Don't confuse it with Build::torsoTop, which is a half width at the shoulders.
double torsoTop(const Figure& f) {
    return f.build.neckY - f.build.hipY;
}

// Lists six corners around the outline: shoulders, right waist, hem, left waist. The waist sits
// 35% of the way up from hips to neck, so with top at -30 it is at y -10.5. Corners must stay in
// this going-round order or the edges would cross.
void torsoPath(cairo_t* cr, const Figure& f) {
    const Build& b = f.build;
    const Hem hem = hemFor(f);
    const double top = torsoTop(f);
    const double waist = top * 0.35;
    // Starting from the narrower of shoulders and hips keeps the waist from bulging whichever way
    // the build tapers; a dress is drawn in by a further 1.5 on each side.
    const double waistW = std::min(b.torsoTop, b.torsoBottom) - (f.look.outfit == Outfit::Dress ? 1.5 : 0.0);
    const std::array<double, 12> pts = {-b.torsoTop,    top + 1.5,  b.torsoTop,    top + 1.5,
                                        waistW + 0.3,   waist,      hem.halfWidth, hem.bottom,
                                        -hem.halfWidth, hem.bottom, -waistW - 0.3, waist};
    // The count is in points, not doubles: twelve values make six corners. The blob outlines below
    // follow the same rule with sixteen values and eight points.
    roundedPolygonPath(cr, pts.data(), 6, 4.5);
}

// The middle points at the neck and the bottom edge lie further out than the corners beside them,
// which makes the suit look padded. The outline is 2.5 wider than the hips at 45% of the torso's
// height.
void spaceSuitTorsoPath(cairo_t* cr, const Figure& f) {
    const Build& b = f.build;
    const double top = torsoTop(f);
    const std::array<double, 16> pts = {-b.torsoTop - 1,
                                        top + 2,
                                        0,
                                        top - 0.5,
                                        b.torsoTop + 1,
                                        top + 2,
                                        b.torsoBottom + 2.5,
                                        top * 0.45,
                                        b.torsoBottom + 2,
                                        1.5,
                                        0,
                                        4.5,
                                        -b.torsoBottom - 2,
                                        1.5,
                                        -b.torsoBottom - 2.5,
                                        top * 0.45};
    blobPath(cr, pts.data(), 8);
}

// The animal torso reaches the full hip half width at 40% of its height and draws in by 1 near the
// bottom, giving a belly. Like the other torso outlines it needs torso coordinates.
void pearTorsoPath(cairo_t* cr, const Figure& f) {
    const Build& b = f.build;
    const double top = torsoTop(f);
    const std::array<double, 16> pts = {
        -b.torsoTop,       top + 3, 0, top, b.torsoTop,         top + 3, b.torsoBottom,  top * 0.4,
        b.torsoBottom - 1, 2.5,     0, 4.5, -b.torsoBottom + 1, 2.5,     -b.torsoBottom, top * 0.4};
    blobPath(cr, pts.data(), 8);
}

// Spreads the buttons evenly with the first at y0 and the last at y1: three buttons from top *
// 0.75 to top * 0.15 put the middle one at top * 0.45. A count of 1 would divide by zero without
// the max, and gives one button at y0; a count of 0 draws nothing.
void buttonsColumn(const Figure& f, double x, double y0, double y1, int count, Rgb colour, double r) {
    for (int i = 0; i < count; ++i) {
        const double y = y0 + (y1 - y0) * i / std::max(1, count - 1);
        f.part([&](cairo_t* cr) { ellipsePath(cr, x, y, r, r); }, colour, 0.0, 0.2);
    }
}

// Adds what distinguishes one outfit from another on top of the plain torso shape. It has to run
// after the torso is filled, or the fill would cover it, and while torso coordinates are in force,
// since all positions here count from the hip line and the body's centre line.
void outfitDetails(const Figure& f) {
    cairo_t* cr = f.cr;
    const Look& l = f.look;
    const Build& b = f.build;
    const double top = torsoTop(f);
    const Hem hem = hemFor(f);
    switch (l.outfit) {
    case Outfit::Tee:
    case Outfit::Tunic:
        strokeLine(
            cr,
            [&](cairo_t* c) {
                // The neckline starts 1.3 below the neck on both sides and sags to about 3.5 below
                // it in the middle, as the curve reaches three quarters of the way to its control
                // points.
                cairo_move_to(c, -4.5, top + 1.3);
                cairo_curve_to(c, -2.5, top + 4.2, 2.5, top + 4.2, 4.5, top + 1.3);
            },
            darker(l.top, 0.3), f.outline * 0.7);
        // Only the tunic adds a belt; it shares the neckline with the tee. The belt runs from 2.8
        // above the hip line to 0.8 below it.
        if (l.outfit == Outfit::Tunic) {
            f.part(
                [&](cairo_t* c) {
                    roundedRectPath(c, -b.torsoBottom - 0.6, -2.8, 2 * b.torsoBottom + 1.2, 3.6, 1.4);
                },
                l.trim, 0.2, 0.1);
        }
        break;
    case Outfit::Dress:
        f.part(
            [&](cairo_t* c) {
                roundedRectPath(c, -b.torsoBottom + 0.5, top * 0.42 - 1.6, 2 * b.torsoBottom - 1, 3.2, 1.6);
            },
            l.trim, 0.2, 0.1);
        break;
    case Outfit::Cardigan: {
        // The shirt shows in a V down the front; buttons on the right panel.
        fillFlat(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -5.5, top + 0.8);
                cairo_line_to(c, 5.5, top + 0.8);
                cairo_line_to(c, 0.8, top * 0.2);
                cairo_line_to(c, -0.8, top * 0.2);
                cairo_close_path(c);
            },
            l.trim);
        // Both edges of the V are traced, but only the left one runs on down to the hem. That
        // single line is the front opening, and the buttons sit to the right of it.
        strokeLine(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -5.5, top + 0.8);
                cairo_line_to(c, -0.8, top * 0.2);
                cairo_line_to(c, -0.8, hem.bottom - 0.5);
                cairo_move_to(c, 5.5, top + 0.8);
                cairo_line_to(c, 0.8, top * 0.2);
            },
            kOutline, f.outline * 0.6);
        buttonsColumn(f, 2.6, top * 0.15, hem.bottom - 3.5, 3, lighter(l.accent, 0.1), 1.1);
        break;
    }
    case Outfit::Hoodie:
        // The pocket starts at top * 0.38 and is -top * 0.3 high: with top at -30 it spans -11.4
        // to -2.4. The minus sign keeps the height positive.
        f.part([&](cairo_t* c) { roundedRectPath(c, -6.5, top * 0.38, 13, -top * 0.3, 3.0); },
               darker(l.top, 0.08), 0.15, 0.0);
        strokeLine(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -2.2, top + 2.5);
                cairo_line_to(c, -2.6, top * 0.62);
                cairo_move_to(c, 2.2, top + 2.5);
                cairo_line_to(c, 2.6, top * 0.62);
            },
            l.trim, f.outline * 0.75);
        break;
    case Outfit::Coat:
        // Two quilting seams divide the coat into three equal bands from neck to hem. With top at
        // -29 and the hem at 7 they fall at -17 and -5.
        for (int i = 1; i <= 2; ++i) {
            const double y = top + (hem.bottom - top) * i / 3.0;
            strokeLine(
                cr,
                [&](cairo_t* c) {
                    cairo_move_to(c, -b.torsoBottom + 1.5, y);
                    cairo_curve_to(c, -4, y + 1.5, 4, y + 1.5, b.torsoBottom - 1.5, y);
                },
                darker(l.top, 0.22), f.outline * 0.6);
        }
        strokeLine(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, 0, top + 2);
                cairo_line_to(c, 0, hem.bottom - 0.8);
            },
            darker(l.top, 0.3), f.outline * 0.6);
        break;
    case Outfit::SpaceSuit: {
        f.part([&](cairo_t* c) { roundedRectPath(c, -6.5, top * 0.78, 13, 9, 2.5); }, l.accent, 0.12, 0.12);
        const std::array<Rgb, 3> lights = {hex(0xF05D5E), hex(0xF4D35E), hex(0x3CC46B)};
        // The three lights sit 3.6 apart around the centre line, and the 4.5 offset is half the
        // panel's height of 9, so they stay centred if the panel moves with top.
        for (int i = 0; i < 3; ++i) {
            fillFlat(
                cr, [&](cairo_t* c) { ellipsePath(c, -3.6 + 3.6 * i, top * 0.78 + 4.5, 1.3, 1.3); },
                lights[i]);
        }
        f.part(
            [&](cairo_t* c) { roundedRectPath(c, -b.torsoBottom - 2, -3.6, 2 * b.torsoBottom + 4, 4.2, 2); },
            l.trim, 0.2, 0.1);
        break;
    }
    case Outfit::Chef:
        buttonsColumn(f, -3.4, top * 0.75, top * 0.15, 3, hex(0x3B3350), 1.0);
        buttonsColumn(f, 3.4, top * 0.75, top * 0.15, 3, hex(0x3B3350), 1.0);
        break;
    case Outfit::Jacket:
        // The layers build up in order: the shirt strip first, then the two lapels over its edges,
        // then the lines of the front opening. Filling the strip later would paint over the
        // lapels.
        fillFlat(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -5.0, top + 0.8);
                cairo_line_to(c, 5.0, top + 0.8);
                cairo_line_to(c, 1.0, hem.bottom - 0.6);
                cairo_line_to(c, -1.0, hem.bottom - 0.6);
                cairo_close_path(c);
            },
            l.trim);
        f.part(
            [&](cairo_t* c) {
                cairo_move_to(c, -5.6, top + 0.8);
                cairo_line_to(c, -1.2, top * 0.3);
                cairo_line_to(c, -4.2, top * 0.55);
                cairo_close_path(c);
                cairo_move_to(c, 5.6, top + 0.8);
                cairo_line_to(c, 4.2, top * 0.55);
                cairo_line_to(c, 1.2, top * 0.3);
                cairo_close_path(c);
            },
            darker(l.top, 0.1), 0.0, 0.0);
        strokeLine(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -1.0, hem.bottom - 0.6);
                cairo_line_to(c, -1.0, top * 0.3);
                cairo_move_to(c, 1.0, hem.bottom - 0.6);
                cairo_line_to(c, 1.0, top * 0.3);
            },
            kOutline, f.outline * 0.6);
        if (!f.has(Feature::Whistle)) {
            buttonsColumn(f, -3.0, top * 0.2, -3.5, 2, l.accent, 1.0);
        }
        break;
    case Outfit::Uniform:
        f.part(
            [&](cairo_t* c) {
                roundedRectPath(c, -b.torsoBottom - 0.8, -3.2, 2 * b.torsoBottom + 1.6, 3.8, 1.2);
            },
            l.trim, 0.2, 0.1);
        f.part([&](cairo_t* c) { roundedRectPath(c, -2.2, -3.6, 4.4, 4.6, 1.0); }, l.accent, 0.1, 0.2);
        // The large star of Feature::Star is drawn further down on the same centre line, at top *
        // 0.58, where it would collide with the button column. Buttons and small badge are
        // therefore left out when that feature is set.
        if (!f.has(Feature::Star)) {
            buttonsColumn(f, 0, top * 0.7, top * 0.25, 3, l.accent, 1.0);
            f.part([&](cairo_t* c) { starPath(c, -6.0, top * 0.62, 2.6); }, l.accent, 0.1, 0.15);
        }
        break;
    case Outfit::Overalls:
        // The bib runs from 55% of the torso's height down to 2.5 below the hips, the same bottom
        // as this outfit's hem. With top at -30 that is a start of -16.5 and a height of 19.
        f.part([&](cairo_t* c) { roundedRectPath(c, -7.0, top * 0.55, 14.0, -top * 0.55 + 2.5, 2.5); },
               l.bottomColour, 0.15, 0.05);
        strokeLine(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -5.5, top * 0.55 + 1);
                cairo_line_to(c, -8.0, top + 1.0);
                cairo_move_to(c, 5.5, top * 0.55 + 1);
                cairo_line_to(c, 8.0, top + 1.0);
            },
            l.bottomColour, f.outline * 1.2);
        buttonsColumn(f, -5.0, top * 0.55 + 1.6, top * 0.55 + 1.6, 1, l.accent, 1.0);
        buttonsColumn(f, 5.0, top * 0.55 + 1.6, top * 0.55 + 1.6, 1, l.accent, 1.0);
        break;
    case Outfit::Fur:
        // The vertical radius equals the centre's distance from the hip line, so the belly patch
        // ends exactly at the hips and reaches up to 84% of the torso's height.
        f.part([&](cairo_t* c) { ellipsePath(c, 0, top * 0.42, b.torsoBottom * 0.62, -top * 0.42); }, l.skin2,
               0.12, 0.0);
        break;
    case Outfit::Metal: {
        f.part([&](cairo_t* c) { roundedRectPath(c, -7.5, top * 0.78, 15, 11, 2.5); }, hex(0x2B2140), 0.0,
               0.0);
        const std::array<Rgb, 3> leds = {l.accent, l.accent2, lighter(l.accent, 0.5)};
        // Three lamps, 3.0 wide at steps of 3.9, span -5.4 to 5.4, which is the width of the bar
        // drawn beneath them. Changing the step or the width means changing the bar too.
        for (int i = 0; i < 3; ++i) {
            fillFlat(
                cr, [&](cairo_t* c) { roundedRectPath(c, -5.4 + 3.9 * i, top * 0.78 + 2.5, 3.0, 2.0, 0.6); },
                leds[i]);
        }
        fillFlat(
            cr, [&](cairo_t* c) { roundedRectPath(c, -5.4, top * 0.78 + 6.4, 10.8, 1.4, 0.6); },
            lighter(l.accent, 0.3), 0.8);
        for (int s = -1; s <= 1; s += 2) {
            f.part([&](cairo_t* c) { ellipsePath(c, s * (b.torsoTop - 2.6), top + 3.4, 1.2, 1.2); },
                   darker(l.skin, 0.1), 0.0, 0.3);
        }
        break;
    }
    }
    // Runs after the switch so that the star lies over the outfit's own details. The space suit is
    // left out because its chest panel occupies this place: with top at -30 the panel covers -23.4
    // to -14.4 and the star's centre would be at -17.4.
    if (f.has(Feature::Star) && l.outfit != Outfit::SpaceSuit) {
        f.part([&](cairo_t* c) { starPath(c, 0, top * 0.58, 4.2); }, l.accent, 0.12, 0.15);
    }
    if (f.has(Feature::Collar)) {
        f.part(
            [&](cairo_t* c) {
                cairo_move_to(c, 0, top + 3.2);
                cairo_curve_to(c, -2.0, top + 4.6, -5.5, top + 4.4, -6.2, top + 1.2);
                cairo_line_to(c, -0.5, top + 0.2);
                cairo_close_path(c);
                cairo_move_to(c, 0, top + 3.2);
                cairo_line_to(c, 0.5, top + 0.2);
                cairo_line_to(c, 6.2, top + 1.2);
                cairo_curve_to(c, 5.5, top + 4.4, 2.0, top + 4.6, 0, top + 3.2);
                cairo_close_path(c);
            },
            l.trim, 0.12, 0.0);
    }
}

// Paints from the skin outwards: legs, then shorts or skirt, then shoes. Trousers and leggings
// aren't a separate layer; they only change the leg colour and add a hip block that closes the gap
// between the legs.
void humanLegs(const Figure& f) {
    const Look& l = f.look;
    const Build& b = f.build;
    const Skeleton& s = f.bones;
    const bool covered = l.bottom == Bottom::Trousers || l.bottom == Bottom::Leggings;
    const Rgb legColour = covered ? l.bottomColour : l.skin;
    f.part(
        [&](cairo_t* cr) {
            for (const auto& [hip, knee, ankle] : {std::array<Pt, 3>{s.hipL, s.kneeL, s.ankleL},
                                                   std::array<Pt, 3>{s.hipR, s.kneeR, s.ankleR}}) {
                capsulePath(cr, hip.x, hip.y, knee.x, knee.y, b.legR);
                capsulePath(cr, knee.x, knee.y, ankle.x, ankle.y, b.legR * 0.92);
            }
            if (covered) {
                roundedRectPath(cr, s.pelvis.x - b.torsoBottom + 0.5, s.pelvis.y - 3.5, 2 * b.torsoBottom - 1,
                                7.5, 3.0);
            }
        },
        legColour, 0.2, 0.06);
    if (l.bottom == Bottom::Shorts) {
        f.part(
            [&](cairo_t* cr) {
                roundedRectPath(cr, s.pelvis.x - b.torsoBottom + 0.2, s.pelvis.y - 3.5,
                                2 * b.torsoBottom - 0.4, 7.0, 3.0);
                for (const auto& [hip, knee] :
                     {std::array<Pt, 2>{s.hipL, s.kneeL}, std::array<Pt, 2>{s.hipR, s.kneeR}}) {
                    // The shorts end 62% of the way from hip to knee, measured along the thigh, so
                    // they bend with the leg in every pose. The capsule is 18% thicker than the
                    // leg to cover it.
                    const Pt mid{hip.x + (knee.x - hip.x) * 0.62, hip.y + (knee.y - hip.y) * 0.62};
                    capsulePath(cr, hip.x, hip.y, mid.x, mid.y, b.legR * 1.18);
                }
            },
            l.bottomColour, 0.2, 0.06);
    }
    if (l.bottom == Bottom::Skirt) {
        const double w = b.torsoBottom + 4.0;
        f.part(
            [&](cairo_t* cr) {
                const std::array<double, 8> pts = {
                    -b.torsoBottom + 0.5, -4.0, b.torsoBottom - 0.5, -4.0, w, 8.5, -w, 8.5};
                // The corners are given around the pelvis, so the origin is moved there just while
                // the path is built. Restoring straight afterwards is fine: cairo transforms
                // points as they are added, and the path isn't part of the saved state.
                cairo_save(cr);
                cairo_translate(cr, s.pelvis.x, s.pelvis.y);
                roundedPolygonPath(cr, pts.data(), 4, 2.5);
                cairo_restore(cr);
            },
            l.bottomColour, 0.18, 0.06);
    }
    // Shoes point slightly outwards.
    for (int side = -1; side <= 1; side += 2) {
        const Pt a = side < 0 ? s.ankleL : s.ankleR;
        // Boots join a shaft around the ankle and the foot in one path, so they are painted as one
        // piece. The other kinds draw the foot alone, and only Feet::Shoes gets the lighter sole.
        if (l.feet == Feet::Boots) {
            f.part(
                [&](cairo_t* cr) {
                    roundedRectPath(cr, a.x - b.legR * 1.05, a.y - 5.5, b.legR * 2.1, 6.5, 2.0);
                    ellipsePath(cr, a.x + side * 1.3, a.y + 1.2, b.footRx, b.footRy);
                },
                l.shoes, 0.22, 0.1);
        } else {
            f.part([&](cairo_t* cr) { ellipsePath(cr, a.x + side * 1.3, a.y + 1.2, b.footRx, b.footRy); },
                   l.shoes, 0.24, 0.12);
            if (l.feet == Feet::Shoes) {
                fillFlat(
                    f.cr,
                    [&](cairo_t* cr) {
                        ellipsePath(cr, a.x + side * 1.3, a.y + 1.2 + b.footRy * 0.55, b.footRx * 0.9,
                                    b.footRy * 0.3);
                    },
                    lighter(l.shoes, 0.65), 0.9);
            }
        }
    }
}

// Fur-coloured legs with no clothing: the look's bottom and feet settings have no effect here, so
// an animal's trousers or shoes would not show.
void animalLegs(const Figure& f) {
    const Look& l = f.look;
    const Build& b = f.build;
    const Skeleton& s = f.bones;
    f.part(
        [&](cairo_t* cr) {
            for (const auto& [hip, knee, ankle] : {std::array<Pt, 3>{s.hipL, s.kneeL, s.ankleL},
                                                   std::array<Pt, 3>{s.hipR, s.kneeR, s.ankleR}}) {
                capsulePath(cr, hip.x, hip.y, knee.x, knee.y, b.legR);
                capsulePath(cr, knee.x, knee.y, ankle.x, ankle.y, b.legR * 0.95);
            }
        },
        l.skin, 0.2, 0.06);
    for (int side = -1; side <= 1; side += 2) {
        const Pt a = side < 0 ? s.ankleL : s.ankleR;
        // Bunny feet are recognised by the tail setting and come out 35% longer. The toe lines use
        // rx as well, so they spread with the longer foot; two lines mark three toes.
        const double rx = l.tail == Tail::Bunny ? b.footRx * 1.35 : b.footRx;
        f.part([&](cairo_t* cr) { ellipsePath(cr, a.x + side * 1.0, a.y + 1.0, rx, b.footRy); }, l.skin, 0.22,
               0.1);
        for (int t = -1; t <= 1; t += 2) {
            strokeLine(
                f.cr,
                [&](cairo_t* cr) {
                    cairo_move_to(cr, a.x + side * 1.0 + t * rx * 0.3, a.y + 1.0 + b.footRy * 0.2);
                    cairo_line_to(cr, a.x + side * 1.0 + t * rx * 0.3, a.y + 1.0 + b.footRy * 0.85);
                },
                darker(l.skin, 0.35), f.outline * 0.55);
        }
    }
}

void robotLegs(const Figure& f) {
    const Look& l = f.look;
    const Build& b = f.build;
    const Skeleton& s = f.bones;
    const Rgb joint = darker(l.skin, 0.25);
    f.part(
        [&](cairo_t* cr) {
            for (const auto& [hip, knee, ankle] : {std::array<Pt, 3>{s.hipL, s.kneeL, s.ankleL},
                                                   std::array<Pt, 3>{s.hipR, s.kneeR, s.ankleR}}) {
                capsulePath(cr, hip.x, hip.y, knee.x, knee.y, b.legR);
                capsulePath(cr, knee.x, knee.y, ankle.x, ankle.y, b.legR);
            }
        },
        hex(0x8A8FA8), 0.2, 0.1);
    // The knee discs follow the legs because they have to cover the place where the two capsules
    // meet; at 1.35 times the leg's radius they stick out on both sides.
    for (const Pt& k : {s.kneeL, s.kneeR}) {
        f.part([&](cairo_t* cr) { ellipsePath(cr, k.x, k.y, b.legR * 1.35, b.legR * 1.35); }, joint, 0.2,
               0.15);
    }
    for (int side = -1; side <= 1; side += 2) {
        const Pt a = side < 0 ? s.ankleL : s.ankleR;
        f.part(
            [&](cairo_t* cr) {
                cairo_move_to(cr, a.x - b.footRx + side * 1.0, a.y + 2.6);
                cairo_curve_to(cr, a.x - b.footRx + side, a.y - 3.5, a.x + b.footRx + side, a.y - 3.5,
                               a.x + b.footRx + side, a.y + 2.6);
                cairo_close_path(cr);
            },
            l.accent, 0.22, 0.12);
    }
}

// Hangs five tentacles from the lower part of the head, as this body has no torso. From side to
// side t takes -1, -0.5, 0, 0.5 and 1, which gives lengths of 29, 32.5, 36, 32.5 and 29.
void jellyTentacles(const Figure& f) {
    const Look& l = f.look;
    const Skeleton& s = f.bones;
    const double base = s.head.y + s.headR * 0.55;
    const double spread = s.headR * 0.75;
    for (int i = 0; i < 5; ++i) {
        const double t = (i - 2) / 2.0;
        const double x0 = s.head.x + t * spread;
        // Neighbours bend in opposite directions by 3, and the pose's sideways shift is added to
        // all of them, so they trail together when the body moves.
        const double sway = (i % 2 == 0 ? 1.0 : -1.0) * 3.0 + f.pose.bodyX * 0.3;
        const double len = 36.0 - std::abs(t) * 7.0;
        f.part(
            [&](cairo_t* cr) {
                tubePath(cr, {x0, base}, {x0 + sway + t * 4, base + len * 0.35},
                         {x0 - sway + t * 6, base + len * 0.7}, {x0 + sway * 0.6 + t * 7, base + len}, 3.6,
                         1.6);
            },
            darker(l.skin, 0.06), 0.18, 0.08);
    }
}

void hoverJet(const Figure& f) {
    const Skeleton& s = f.bones;
    const double top = s.head.y + s.headR * 0.92;
    fillFlat(
        f.cr,
        [&](cairo_t* cr) {
            cairo_move_to(cr, s.head.x - 7, top);
            cairo_curve_to(cr, s.head.x - 6, top + 9, s.head.x - 2, top + 15, s.head.x, top + 19);
            cairo_curve_to(cr, s.head.x + 2, top + 15, s.head.x + 6, top + 9, s.head.x + 7, top);
            cairo_close_path(cr);
        },
        kFlameOuter, 0.95);
    fillFlat(
        f.cr,
        [&](cairo_t* cr) {
            cairo_move_to(cr, s.head.x - 3.6, top);
            cairo_curve_to(cr, s.head.x - 3, top + 6, s.head.x - 1, top + 9, s.head.x, top + 11);
            cairo_curve_to(cr, s.head.x + 1, top + 9, s.head.x + 3, top + 6, s.head.x + 3.6, top);
            cairo_close_path(cr);
        },
        kFlameInner);
    // The nozzle comes last and reaches from 4.5 above the flames' upper edge to 2 below it,
    // hiding their flat tops.
    f.part([&](cairo_t* cr) { roundedRectPath(cr, s.head.x - 8.5, top - 4.5, 17, 6.5, 2.5); }, hex(0x8A8FA8),
           0.25, 0.12);
}

// Draws feet at the ankles and no legs at all. They are a darker shade of the skin colour, since
// they have to stand out from the body.
void ballFeet(const Figure& f) {
    const Build& b = f.build;
    const Skeleton& s = f.bones;
    for (int side = -1; side <= 1; side += 2) {
        const Pt a = side < 0 ? s.ankleL : s.ankleR;
        f.part([&](cairo_t* cr) { ellipsePath(cr, a.x + side * 1.5, a.y, b.footRx, b.footRy); },
               darker(f.look.skin, 0.12), 0.22, 0.12);
    }
}

void jetPack(const Figure& f) {
    const Build& b = f.build;
    const Look& l = f.look;
    TorsoFrame frame(f);
    const double top = torsoTop(f);
    for (int side = -1; side <= 1; side += 2) {
        // The tank's centre lies 2.4 outside the shoulder and its half width is 4.2, so 1.8 of it
        // stays within the shoulder line and the rest shows beside the body.
        const double x = side * (b.torsoTop + 2.4);
        // Flame under each tank.
        fillFlat(
            f.cr,
            [&](cairo_t* cr) {
                cairo_move_to(cr, x - 3.2, top + 19);
                cairo_curve_to(cr, x - 3.0, top + 25, x - 1.0, top + 29, x, top + 32);
                cairo_curve_to(cr, x + 1.0, top + 29, x + 3.0, top + 25, x + 3.2, top + 19);
                cairo_close_path(cr);
            },
            kFlameOuter, 0.95);
        fillFlat(
            f.cr,
            [&](cairo_t* cr) {
                cairo_move_to(cr, x - 1.6, top + 19);
                cairo_curve_to(cr, x - 1.5, top + 22, x - 0.5, top + 24, x, top + 26);
                cairo_curve_to(cr, x + 0.5, top + 24, x + 1.5, top + 22, x + 1.6, top + 19);
                cairo_close_path(cr);
            },
            kFlameInner);
        // Tank and nozzle must follow the flames. The nozzle spans 16.5 to 19.9 below the neck,
        // which covers the flames' straight upper edge at 19 and the tank's lower end at 18.
        f.part([&](cairo_t* cr) { roundedRectPath(cr, x - 4.2, top - 3.5, 8.4, 21.5, 4.0); }, l.accent2, 0.2,
               0.1);
        f.part([&](cairo_t* cr) { roundedRectPath(cr, x - 3.4, top + 16.5, 6.8, 3.4, 1.2); }, hex(0x6E6A86),
               0.2, 0.1);
    }
}

// Widens from just inside the shoulders to 9 beyond them at the hem. The hem's control points lie
// higher than its corners, so the middle lifts about 1.1 and the corners seem to hang.
void cape(const Figure& f) {
    const Build& b = f.build;
    const Look& l = f.look;
    TorsoFrame frame(f);
    const double top = torsoTop(f);
    const double w = b.torsoTop + 8.0;
    f.part(
        [&](cairo_t* cr) {
            cairo_move_to(cr, -b.torsoTop + 1, top + 1);
            cairo_line_to(cr, b.torsoTop - 1, top + 1);
            cairo_curve_to(cr, w - 2, top + 10, w + 2, 0, w + 1, 8);
            cairo_curve_to(cr, w * 0.5, 6.5, -w * 0.5, 6.5, -w - 1, 8);
            cairo_curve_to(cr, -w - 2, 0, -w + 2, top + 10, -b.torsoTop + 1, top + 1);
            cairo_close_path(cr);
        },
        l.accent2, 0.16, 0.06);
}

void tail(const Figure& f) {
    const Look& l = f.look;
    const Skeleton& s = f.bones;
    const Pt root{s.pelvis.x + 4.0, s.pelvis.y + 1.0};
    switch (l.tail) {
    // Having no tail is handled here, which is why paintBackPieces can call this function without
    // a test as it does for the other pieces.
    case Tail::None:
        return;
    case Tail::Cat:
        f.part(
            [&](cairo_t* cr) {
                tubePath(cr, root, {root.x + 14, root.y + 6}, {root.x + 22, root.y - 10},
                         {root.x + 16, root.y - 24}, 2.6, 2.9);
            },
            l.skin, 0.2, 0.08);
        // The dark tip follows the last stretch of the tail's curve and ends at the same point. It
        // is 3.0 thick against 2.6 to 2.9 for the tail, so no skin colour shows at its edges; a
        // change to the tail's curve needs the same change here.
        if (f.has(Feature::Stripes)) {
            f.part(
                [&](cairo_t* cr) {
                    tubePath(cr, {root.x + 18.4, root.y - 17}, {root.x + 18.1, root.y - 19},
                             {root.x + 17.5, root.y - 21.5}, {root.x + 16, root.y - 24}, 3.0, 3.0);
                },
                darker(l.skin, 0.28), 0.1, 0.0);
        }
        break;
    case Tail::Monkey:
        f.part(
            [&](cairo_t* cr) {
                tubePath(cr, root, {root.x + 16, root.y + 8}, {root.x + 24, root.y - 12},
                         {root.x + 17, root.y - 20}, 2.1, 2.1);
                // The curl is a second tube that starts at the first one's end point with the same
                // thickness of 2.1. Move that shared point in both calls or the tail breaks apart.
                tubePath(cr, {root.x + 17, root.y - 20}, {root.x + 11, root.y - 25},
                         {root.x + 8, root.y - 17}, {root.x + 13, root.y - 15.5}, 2.1, 2.0);
            },
            l.skin, 0.2, 0.08);
        break;
    case Tail::Dog:
        f.part(
            [&](cairo_t* cr) {
                tubePath(cr, root, {root.x + 8, root.y - 1}, {root.x + 12, root.y - 6},
                         {root.x + 13, root.y - 13}, 2.6, 1.8);
            },
            l.skin, 0.2, 0.08);
        break;
    case Tail::Bunny:
        f.part([&](cairo_t* cr) { ellipsePath(cr, root.x + 8.5, root.y - 2, 5.0, 4.6); }, l.skin2, 0.16, 0.1);
        break;
    case Tail::Hamster:
        f.part([&](cairo_t* cr) { ellipsePath(cr, root.x + 10, root.y, 2.6, 2.2); }, l.skin, 0.16, 0.1);
        break;
    }
}

// The end that blows away to the left, starting 6 left of the neck. The wrapped part and the
// hanging end are drawn by paintNeckwear in the same accent colour, so the two functions together
// make one scarf.
void scarfEnd(const Figure& f) {
    const Skeleton& s = f.bones;
    const Look& l = f.look;
    const Pt knot{s.neck.x - 6.0, s.neck.y + 1.0};
    f.part(
        [&](cairo_t* cr) {
            cairo_move_to(cr, knot.x + 2, knot.y - 2.5);
            cairo_curve_to(cr, knot.x - 8, knot.y - 3, knot.x - 14, knot.y + 2, knot.x - 22, knot.y - 1);
            cairo_line_to(cr, knot.x - 21, knot.y + 5.5);
            cairo_curve_to(cr, knot.x - 13, knot.y + 8.5, knot.x - 7, knot.y + 4, knot.x + 1, knot.y + 3);
            cairo_close_path(cr);
        },
        l.accent, 0.2, 0.08);
}

} // namespace

// Cuts each corner at distance r along both edges and bridges the cut with a curve pulled towards
// the corner. The array must hold 2 * count values, and neighbouring points must differ because
// the edge lengths are divisors. The shape is added to the current path rather than replacing it,
// so callers can combine several.
void roundedPolygonPath(cairo_t* cr, const double* xy, int count, double radius) {
    auto P = [&](int i) {
        // C++ keeps the sign of the left operand in a remainder, so adding count and reducing
        // again is what turns -1 into the last index: for six points, P(-1) is point 5 and P(6) is
        // point 0.
        const int k = ((i % count) + count) % count;
        return Pt{xy[2 * k], xy[2 * k + 1]};
    };
    cairo_new_sub_path(cr);
    for (int i = 0; i < count; ++i) {
        const Pt prev = P(i - 1);
        const Pt cur = P(i);
        const Pt next = P(i + 1);
        const double l1 = std::hypot(cur.x - prev.x, cur.y - prev.y);
        const double l2 = std::hypot(next.x - cur.x, next.y - cur.y);
        // Limiting the cut to half of the shorter edge keeps two neighbouring corners from
        // overlapping. With a radius of 4.5, an edge of length 6 allows only 3 at its corners.
        const double r = std::min({radius, l1 / 2, l2 / 2});
        const Pt a{cur.x + (prev.x - cur.x) * r / l1, cur.y + (prev.y - cur.y) * r / l1};
        const Pt c{cur.x + (next.x - cur.x) * r / l2, cur.y + (next.y - cur.y) * r / l2};
        if (i == 0) {
            cairo_move_to(cr, a.x, a.y);
        } else {
            cairo_line_to(cr, a.x, a.y);
        }
        cairo_curve_to(cr, a.x + (cur.x - a.x) * 0.55, a.y + (cur.y - a.y) * 0.55, c.x + (cur.x - c.x) * 0.55,
                       c.y + (cur.y - c.y) * 0.55, c.x, c.y);
    }
    cairo_close_path(cr);
}

// Later pieces cover earlier ones, so the jet pack stays visible over a cape, and the scarf end
// and tail lie over both. The features are independent and may be combined.
void paintBackPieces(const Figure& f) {
    if (f.headOnly) {
        return;
    }
    if (f.has(Feature::Cape)) {
        cape(f);
    }
    if (f.has(Feature::JetPack)) {
        jetPack(f);
    }
    if (f.has(Feature::Scarf)) {
        scarfEnd(f);
    }
    tail(f);
}

void paintLegs(const Figure& f) {
    if (f.headOnly) {
        return;
    }
    // The first three kinds follow the hip, knee and ankle joints. Jelly and orb are placed from
    // the head instead, so moving the leg joints doesn't change them.
    switch (f.look.body) {
    case Body::Human:
        humanLegs(f);
        break;
    case Body::Animal:
        animalLegs(f);
        break;
    case Body::Robot:
        robotLegs(f);
        break;
    case Body::Jelly:
        jellyTentacles(f);
        break;
    case Body::Orb:
        hoverJet(f);
        break;
    case Body::Ball:
        ballFeet(f);
        break;
    }
}

void paintTorso(const Figure& f) {
    if (f.headOnly) {
        return;
    }
    const Look& l = f.look;
    switch (l.body) {
    case Body::Human: {
        // The frame is a local variable, so each case needs its own braces: C++ forbids jumping to
        // a later case label past an initialised variable. Everything drawn in torso coordinates
        // has to stay inside them.
        TorsoFrame frame(f);
        if (l.outfit == Outfit::SpaceSuit) {
            f.part([&](cairo_t* cr) { spaceSuitTorsoPath(cr, f); }, l.top, 0.14, 0.06);
        } else {
            f.part([&](cairo_t* cr) { torsoPath(cr, f); }, l.top, 0.14, 0.06);
        }
        outfitDetails(f);
        break;
    }
    case Body::Animal: {
        TorsoFrame frame(f);
        // Fur means the animal wears nothing, so the torso takes the skin colour; any other outfit
        // shows as a garment in the top colour.
        const Rgb colour = l.outfit == Outfit::Fur ? l.skin : l.top;
        f.part([&](cairo_t* cr) { pearTorsoPath(cr, f); }, colour, 0.14, 0.06);
        outfitDetails(f);
        break;
    }
    case Body::Robot: {
        TorsoFrame frame(f);
        const Build& b = f.build;
        const double top = torsoTop(f);
        // The height is 3.5 - top because top is negative: with top at -30 the case is 33.5 high
        // and ends 3.5 below the hips.
        f.part([&](cairo_t* cr) { roundedRectPath(cr, -b.torsoTop, top, 2 * b.torsoTop, 3.5 - top, 5.0); },
               l.skin, 0.14, 0.07);
        outfitDetails(f);
        break;
    }
    // These bodies have no torso, and as outfitDetails isn't called for them, an outfit, star or
    // collar set in their look leaves no trace.
    case Body::Jelly:
    case Body::Orb:
    case Body::Ball:
        break;
    }
}

namespace {

// Builds an arm from two capsules that meet at the elbow, then adds a cuff where one is due and
// the hand. Robots take a separate path with an elbow disc and return early, so sleeve and glove
// rules never reach them.
void paintArm(const Figure& f, Pt shoulder, Pt elbow, Pt wrist) {
    const Look& l = f.look;
    const Build& b = f.build;
    Rgb sleeve = l.top;
    Rgb skin = l.skin;
    if (l.body == Body::Robot) {
        f.part(
            [&](cairo_t* cr) {
                capsulePath(cr, shoulder.x, shoulder.y, elbow.x, elbow.y, b.armR);
                capsulePath(cr, elbow.x, elbow.y, wrist.x, wrist.y, b.armR);
            },
            hex(0x8A8FA8), 0.2, 0.1);
        f.part([&](cairo_t* cr) { ellipsePath(cr, elbow.x, elbow.y, b.armR * 1.4, b.armR * 1.4); },
               darker(l.skin, 0.25), 0.2, 0.15);
        f.part([&](cairo_t* cr) { ellipsePath(cr, wrist.x, wrist.y, b.handR, b.handR); }, l.accent, 0.2,
               0.12);
        return;
    }
    // With this a human in the fur outfit gets an upper arm in skin colour below, instead of a
    // sleeve in the top colour.
    if (l.body != Body::Human || l.outfit == Outfit::Fur) {
        sleeve = l.skin;
    }
    const bool gloves = l.outfit == Outfit::SpaceSuit || f.has(Feature::JetPack);
    const Rgb hand = gloves ? l.trim : skin;
    if (longSleeves(l.outfit) && l.body == Body::Human) {
        f.part(
            [&](cairo_t* cr) {
                capsulePath(cr, shoulder.x, shoulder.y, elbow.x, elbow.y, b.armR * 1.08);
                capsulePath(cr, elbow.x, elbow.y, wrist.x, wrist.y, b.armR);
            },
            sleeve, 0.2, 0.08);
    } else {
        f.part(
            [&](cairo_t* cr) {
                capsulePath(cr, shoulder.x, shoulder.y, elbow.x, elbow.y, b.armR * 0.92);
                capsulePath(cr, elbow.x, elbow.y, wrist.x, wrist.y, b.armR * 0.9);
            },
            skin, 0.2, 0.08);
        // The short sleeve reaches 60% of the way to the elbow and is for humans only. Overalls
        // are tested separately without regard to the body, so an animal in overalls gets shirt
        // sleeves too, ending at 55%. Other animal outfits leave the arm bare.
        if (l.body == Body::Human && l.outfit != Outfit::Overalls) {
            const Pt cuff{shoulder.x + (elbow.x - shoulder.x) * 0.6,
                          shoulder.y + (elbow.y - shoulder.y) * 0.6};
            f.part(
                [&](cairo_t* cr) { capsulePath(cr, shoulder.x, shoulder.y, cuff.x, cuff.y, b.armR * 1.25); },
                sleeve, 0.2, 0.08);
        } else if (l.outfit == Outfit::Overalls) {
            const Pt cuff{shoulder.x + (elbow.x - shoulder.x) * 0.55,
                          shoulder.y + (elbow.y - shoulder.y) * 0.55};
            f.part(
                [&](cairo_t* cr) { capsulePath(cr, shoulder.x, shoulder.y, cuff.x, cuff.y, b.armR * 1.22); },
                l.top, 0.2, 0.08);
        }
    }
    // The hand is last so that it covers the round end of the forearm or long sleeve at the wrist.
    f.part([&](cairo_t* cr) { ellipsePath(cr, wrist.x, wrist.y, b.handR, b.handR); }, hand, 0.2, 0.1);
}

} // namespace

void paintArms(const Figure& f) {
    // Jelly is the one body kind without arms; orb and ball have no torso but still get theirs.
    if (f.headOnly || f.look.body == Body::Jelly) {
        return;
    }
    const Skeleton& s = f.bones;
    paintArm(f, s.shoulderL, s.elbowL, s.wristL);
    paintArm(f, s.shoulderR, s.elbowR, s.wristR);
}

void paintNeckwear(const Figure& f) {
    if (f.headOnly) {
        return;
    }
    const Look& l = f.look;
    const Skeleton& s = f.bones;
    const Build& b = f.build;
    cairo_t* cr = f.cr;
    cairo_save(cr);
    cairo_translate(cr, s.neck.x, s.neck.y);
    // The skeleton's lean is in degrees and cairo expects radians. Turning about the neck makes
    // all neckwear tilt with the upper body; the restore at the end keeps the shift and turn from
    // affecting later drawing.
    cairo_rotate(cr, s.lean * kPi / 180.0);
    if (f.has(Feature::Scarf)) {
        f.part(
            [&](cairo_t* c) {
                // The wrap and the short hanging end share one path, so they are painted as one
                // piece.
                roundedRectPath(c, -b.torsoTop + 1.5, -2.0, 2 * b.torsoTop - 3, 6.0, 3.0);
                roundedRectPath(c, -7.5, 1.0, 5.0, 11.0, 2.0);
            },
            l.accent, 0.2, 0.08);
    }
    if (f.has(Feature::Bandana)) {
        f.part(
            [&](cairo_t* c) {
                cairo_move_to(c, -9, 0);
                cairo_line_to(c, 9, 0);
                cairo_curve_to(c, 6, 4, 2, 8, 0, 10);
                cairo_curve_to(c, -2, 8, -6, 4, -9, 0);
                cairo_close_path(c);
            },
            l.accent, 0.18, 0.08);
        // The dots sit at x -4, 0 and 4. The middle one is 2.5 lower, where the cloth narrows
        // towards its point.
        for (int i = 0; i < 3; ++i) {
            fillFlat(
                cr, [&](cairo_t* c) { ellipsePath(c, -4 + 4 * i, 2.6 + (i == 1 ? 2.5 : 0), 0.8, 0.8); },
                kWhite);
        }
    }
    if (f.has(Feature::Whistle)) {
        strokeLine(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -4.5, 0.5);
                cairo_line_to(c, 0, 9.0);
                cairo_line_to(c, 4.5, 0.5);
            },
            l.trim, f.outline * 0.7);
        f.part([&](cairo_t* c) { roundedRectPath(c, -1.8, 8.5, 5.5, 3.2, 1.5); }, hex(0xC9CED8), 0.2, 0.15);
    }
    if (f.has(Feature::Pearls)) {
        // Seven pearls at steps of 1.7 with a radius of 0.95 overlap slightly, which makes them
        // read as one string.
        for (int i = -3; i <= 3; ++i) {
            const double x = i * 1.7;
            const double y = 1.3 + 0.16 * i * i;
            f.part([&](cairo_t* c) { ellipsePath(c, x, y, 0.95, 0.95); }, hex(0xFFF8EE), 0.0, 0.0);
        }
    }
    if (f.has(Feature::Bowtie)) {
        f.part(
            [&](cairo_t* c) {
                cairo_move_to(c, 0, 1.6);
                cairo_line_to(c, -5.0, -1.0);
                cairo_line_to(c, -5.0, 4.4);
                cairo_close_path(c);
                cairo_move_to(c, 0, 1.6);
                cairo_line_to(c, 5.0, 4.4);
                cairo_line_to(c, 5.0, -1.0);
                cairo_close_path(c);
            },
            l.accent, 0.2, 0.1);
        // The knot covers the point at y 1.6 where the two wings meet, so it must follow them and
        // share that height.
        f.part([&](cairo_t* c) { ellipsePath(c, 0, 1.6, 1.5, 1.5); }, darker(l.accent, 0.1), 0.0, 0.2);
    }
    if (f.has(Feature::Bib)) {
        f.part([&](cairo_t* c) { ellipsePath(c, 0, 4.5, 7.0, 5.5); }, l.trim, 0.12, 0.0);
        fillFlat(
            cr, [&](cairo_t* c) { starPath(c, 0, 5.0, 2.6); }, l.accent);
    }
    cairo_restore(cr);
}

} // namespace assetgen::cast
