/*
 * Paints the nine host scenes, one function each, and wraps them as pictures of kHostW by kHostH.
 * A scene starts from a stock pose, may override single rig fields, and then paints back to front
 * straight onto the Cairo context, so the order of its calls decides what covers what. Props held
 * in a hand are placed through handAt, which solves the skeleton again with the values passed to
 * figure. The scene array is matched by position with the art names and groups, so its order must
 * not change alone.
 */
#include "tools/assetgen/pictures/cast/GameHosts.hpp"

#include "core/ArtCatalog.hpp"
#include "tools/assetgen/pictures/AtlasPlan.hpp"
#include "tools/assetgen/pictures/cast/BasketShooter.hpp"
#include "tools/assetgen/pictures/cast/Cast.hpp"
#include "tools/assetgen/pictures/cast/Figure.hpp"
#include "tools/assetgen/pictures/cast/Props.hpp"
#include "tools/assetgen/pictures/cast/Skeleton.hpp"

#include <array>
#include <functional>

namespace assetgen::cast {

namespace {

// The difficulty dialog centres the picture 320 left of the screen's centre, under the show logo
// whose foot is 150 above the centre, and beside the difficulty cards (294 wide, centred): 280 ×
// 300 keeps it clear of both on the 960-wide window.
constexpr int kHostW = 280;
constexpr int kHostH = 300;
// Passed to drawFigure as device pixels, so figures from 158 to 210 tall share one line weight.
constexpr double kOutlinePx = 3.0;
constexpr Rgb kGoldSparkle = hex(0xFFE27A);

void figure(cairo_t* cr, const Look& look, const RigPose& rig, double x, double y, double h) {
    drawFigure(cr, look, rig, x, y, h, kOutlinePx);
}

// Where a hand of a figure drawn as above ends up.
Pt handAt(const Look& look, const RigPose& rig, double x, double y, double h, bool left) {
    // Repeats drawFigure's own placement: the same solve, then figure units times h / 100. It is
    // right only if look, rig, x, y and h equal those of the figure call, with the rig edits
    // already made. At h = 190, a wrist 20 units right of the feet lands 38 pixels right of x.
    const Skeleton s = solve(buildFor(look), rig);
    const Pt w = left ? s.wristL : s.wristR;
    return {x + w.x * h / 100.0, y + w.y * h / 100.0};
}

void sparkles(cairo_t* cr, std::initializer_list<std::array<double, 3>> spots) {
    for (const auto& s : spots) {
        drawSparkle(cr, s[0], s[1], s[2], kGoldSparkle);
    }
}

void inAndOut(cairo_t* cr) {
    RigPose rig = rigFor(Pose::Jump);
    rig.mouth = Mouth::Grin;
    rig.handRx = 0.7;
    rig.handRy = -0.8;
    rig.handLx = -0.55;
    rig.handLy = 0.2;
    sparkles(cr, {{40, 60, 14}, {236, 48, 10}, {230, 200, 12}, {52, 214, 9}});
    figure(cr, glimmerjetLook(0), rig, 140, 250, 184);
}

void holes(cairo_t* cr) {
    const double cx = 140;
    const double cy = 246;
    drawHoleBack(cr, cx, cy, 92, 24);
    cairo_save(cr);
    // The clip takes whatever path is current, so leftovers must be dropped first. The region is
    // the canvas above the hole's centre line plus the ellipse of its mouth. The feet stand at y =
    // 316, beyond the canvas, and the clip hides the body below the rim.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, kHostW, cy);
    ellipsePath(cr, cx, cy, 92, 24);
    cairo_clip(cr);
    figure(cr, castLook(105), rigFor(Pose::Cheer), cx, cy + 70, 210);
    // Ends the clip, so the front of the hole can be painted over the figure below the centre
    // line.
    cairo_restore(cr);
    drawHoleFront(cr, cx, cy, 92, 24);
    drawMallet(cr, 226, 70, 52, 0.55);
    sparkles(cr, {{44, 58, 12}, {252, 160, 9}});
}

void memory(cairo_t* cr) {
    const Look& l = castLook(101);
    // Arms out to both sides, a matching card in each hand.
    RigPose rig = rigFor(Pose::Cheer);
    rig.handLx = -0.95;
    rig.handLy = -0.3;
    rig.handRx = 0.95;
    rig.handRy = -0.3;
    const double x = 140;
    const double y = 284;
    const double h = 190;
    // Solved after the rig edits above, or the cards would hang where the stock pose has its
    // hands.
    const Pt a = handAt(l, rig, x, y, h, true);
    const Pt b = handAt(l, rig, x, y, h, false);
    // The cards go down before the figure, so the hands overlap them. Offsets and tilts mirror
    // each other: 22 outwards, 26 up, 0.28 radians.
    drawCard(cr, a.x - 22, a.y - 26, 56, 78, -0.28, CardFace::Heart, hex(0xF05D5E));
    drawCard(cr, b.x + 22, b.y - 26, 56, 78, 0.28, CardFace::Heart, hex(0xF05D5E));
    figure(cr, l, rig, x, y, h);
}

void basket(cairo_t* cr) {
    const Look& l = shooterLook(true);
    RigPose rig = rigFor(Pose::Wave);
    rig.handRx = 0.3;
    rig.handRy = -0.9;
    rig.mouth = Mouth::Grin;
    const double x = 160;
    const double y = 284;
    const double h = 178;
    drawHoop(cr, 62, 92, 34);
    figure(cr, l, rig, x, y, h);
    const Pt hand = handAt(l, rig, x, y, h, false);
    // Painted after the figure, so the ball covers the hand rather than the reverse. With radius
    // 26 and its centre 30 above the wrist, its edge clears the wrist by 4 pixels.
    drawBall(cr, hand.x, hand.y - 30, 26, hex(0x2FB5F0), 3.0);
    strokeLine(
        cr,
        [&](cairo_t* c) {
            cairo_arc(c, hand.x, hand.y - 30, 33, 3.6, 4.5);
            // cairo_arc joins itself to the current point with a straight line; a new sub-path
            // keeps the two motion arcs apart.
            cairo_new_sub_path(c);
            cairo_arc(c, hand.x, hand.y - 30, 33, 0.5, 1.4);
        },
        kWhite, 3.0);
}

void sequence(cairo_t* cr) {
    drawCard(cr, 176, 232, 56, 78, -0.12, CardFace::Heart, hex(0xF05D5E));
    drawCard(cr, 210, 158, 56, 78, 0.08, CardFace::Star, hex(0xF4C542));
    drawCard(cr, 238, 82, 56, 78, 0.22, CardFace::Back, kWhite);
    RigPose rig = rigFor(Pose::PointRight);
    rig.handRy = -0.45;
    figure(cr, castLook(106), rig, 88, 284, 176);
}

void numbers(cairo_t* cr) {
    drawCard(cr, 46, 120, 54, 74, -0.25, CardFace::Pips, hex(0x6A3FC8), 1);
    drawCard(cr, 236, 104, 54, 74, 0.2, CardFace::Pips, hex(0x6A3FC8), 2);
    drawCard(cr, 238, 214, 54, 74, 0.32, CardFace::Pips, hex(0x6A3FC8), 3);
    figure(cr, castLook(103), rigFor(Pose::Cheer), 136, 284, 190);
}

void whoIs(cairo_t* cr) {
    // A glow whose alpha falls from 0.75 at radius 10 to 0 at radius 130. The ellipse filled with
    // it ends sooner: 112 out at the sides, alpha is still about 0.11.
    cairo_pattern_t* g = cairo_pattern_create_radial(165, 200, 10, 165, 200, 130);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.95, 0.7, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.95, 0.7, 0.0);
    cairo_save(cr);
    cairo_new_path(cr);
    ellipsePath(cr, 165, 200, 112, 92);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_restore(cr);
    // Drops the reference from the create call; the context held its own while the pattern was its
    // source.
    cairo_pattern_destroy(g);
    RigPose rig = rigFor(Pose::Walk);
    rig.mouth = Mouth::Grin;
    figure(cr, castLook(129), rig, 170, 284, 200);
    // Comes last so that the curtain overlaps the figure.
    drawCurtain(cr, 8, 14, 90, 278, 1);
}

void whereIs(cairo_t* cr) {
    RigPose left = rigFor(Pose::Wave);
    left.mouth = Mouth::Cheeky;
    RigPose right = rigFor(Pose::Stand);
    right.look = -0.3;
    figure(cr, mungoLook(), left, 88, 284, 158);
    figure(cr, tibbsLook(), right, 186, 284, 158);
    drawMagnifier(cr, 196, 70, 36, 2.3);
    sparkles(cr, {{40, 46, 11}, {262, 150, 8}});
}

void disappearing(cairo_t* cr) {
    drawPoof(cr, 70, 112, 56);
    sparkles(cr, {{30, 54, 12}, {122, 40, 9}, {24, 178, 8}, {250, 70, 10}});
    RigPose rig = rigFor(Pose::Stand);
    rig.mouth = Mouth::Grin;
    figure(cr, pimboLook(), rig, 166, 284, 170);
}

} // namespace

PictureList minigameCharacterPictures() {
    using Draw = void (*)(cairo_t*);
    // In minigame index order: In & Out, Holes, Memory, Basket, Sequence, Numbers, Who Is, Where
    // Is, Disappearing.
    const std::array<Draw, 9> scenes = {inAndOut, holes, memory,  basket,      sequence,
                                        numbers,  whoIs, whereIs, disappearing};
    PictureList list;
    for (size_t i = 0; i < scenes.size(); ++i) {
        // Copied into the closure by value, because the local array is gone when the list is
        // drawn.
        const Draw draw = scenes[i];
        // The closure ignores its two ints: scenes use fixed coordinates made for this canvas
        // size. Both tables indexed here need an entry for each scene.
        list.push_back({kq::art::kMinigameCharacters[i], kHostW, kHostH, kMinigameGroups[i],
                        [draw](cairo_t* cr, int, int) { draw(cr); }});
    }
    return list;
}

} // namespace assetgen::cast
