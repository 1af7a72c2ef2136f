#include "tools/assetgen/pictures/cast/Figure.hpp"

#include "tools/assetgen/pictures/cast/BodyParts.hpp"
#include "tools/assetgen/pictures/cast/HeadParts.hpp"
#include "tools/assetgen/pictures/cast/Skeleton.hpp"

#include <algorithm>

namespace assetgen::cast {

namespace {

bool floats(const Look& look) {
    return look.body == Body::Jelly || look.body == Body::Orb;
}

} // namespace

void drawFigure(cairo_t* cr, const Look& look, const RigPose& pose, double x, double y, double height,
                double outlinePx, View view, const Layer& beforeHead) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, height / 100.0, height / 100.0);
    const Build build = buildFor(look);
    const Figure f{cr, look, pose, build, solve(build, pose), outlinePx, view == View::HeadOnly};

    if (view == View::Full) {
        // The shadow stays on the ground when the figure jumps or floats, and shrinks with height.
        const double lift = std::max(0.0, -pose.bodyY) + (floats(look) ? 12.0 : 0.0);
        const double k = 1.0 / (1.0 + lift / 40.0);
        groundShadow(cr, pose.bodyX, 0.5, 24.0 * k, 4.6 * k);
    }
    const bool roundBody = look.body == Body::Orb || look.body == Body::Ball;
    paintBackPieces(f);
    paintHeadBack(f);
    paintLegs(f);
    paintTorso(f);
    // A jelly's dome is its whole body: what it wears at the neck goes over the dome's rim.
    const bool jelly = look.body == Body::Jelly;
    if (!jelly) {
        paintNeckwear(f);
    }
    if (!roundBody) {
        paintArms(f);
    }
    if (beforeHead) {
        beforeHead(cr);
    }
    paintHead(f);
    paintHeadFront(f);
    if (look.body == Body::Orb) {
        paintArms(f);
    }
    if (jelly) {
        paintNeckwear(f);
    }
    cairo_restore(cr);
}

HeadSpot headSpot(const Look& look, const RigPose& pose, double x, double y, double height) {
    const Build build = buildFor(look);
    const Skeleton s = solve(build, pose);
    const double k = height / 100.0;
    return {x + s.head.x * k, y + s.head.y * k, s.headR * k};
}

} // namespace assetgen::cast
