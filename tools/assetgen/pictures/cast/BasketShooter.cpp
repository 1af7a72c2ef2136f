#include "tools/assetgen/pictures/cast/BasketShooter.hpp"

#include "core/ArtCatalog.hpp"
#include "tools/assetgen/pictures/cast/Figure.hpp"
#include "tools/assetgen/pictures/cast/Props.hpp"
#include "tools/assetgen/pictures/cast/Skeleton.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen::cast {

namespace {

constexpr double kPi = std::numbers::pi;

// The game anchors each shooter at its bottom centre on the court's floor line (y 260) and shows
// the flying ball from 180 above that line, 1.6 s (32 frames of 0.05 s) after the animation
// starts. The figure is 125 tall: its raised hands end just over its head, so the ball is last
// seen behind the head at frame 32 and flies on from 180 (about 50 higher, what the ball's launch
// speed covers in one frame). 128 × 164 holds the jump, the raised ball and the ball bucket.
constexpr int kFrameW = 128;
constexpr int kFrameH = 164;
constexpr double kBody = 125.0;
constexpr double kFeetUp = 8.0; // the feet stand 8 above the anchor: the ground shadow fits below
constexpr double kUnit = kBody / 100.0;
// The flying ball is "basket_*.png" (70 square, a ball of radius 30) at 0.68.
constexpr double kBallR = 30.0 * 0.68;
// The bucket of spare balls stands at the shooter's back, away from the hoop.
constexpr double kBucketX = 37.0;
constexpr double kBucketRx = 21.0;
constexpr double kBucketTop = 52.0;
constexpr double kBucketBottom = 6.0;

enum class BallAt { Front, BehindHead, Bucket, Gone };

// One key of the animation; positions in pixels from the anchor, x towards the hoop negative,
// `up` upwards. Hands are hand targets.
struct Key {
    int frame;
    double bodyY, lean, look, tilt, footLift;
    double ballX, ballUp;
    double lx, lup, rx, rup;
    Mouth mouth;
    EyeState eyes;
};

// Hands on both sides of a ball at (x, up).
constexpr Key holding(int frame, double bodyY, double lean, double look, double tilt, double lift, double x,
                      double up, Mouth m = Mouth::Smile, EyeState e = EyeState::Open) {
    return {frame, bodyY,          lean,   look,           tilt,   lift, x,
            up,    x - kBallR + 3, up - 4, x + kBallR - 3, up - 4, m,    e};
}

const std::vector<Key>& keys() {
    static const std::vector<Key> k = {
        holding(0, 0, 0, -0.15, 0, 0, -3, 56),
        holding(3, 0.9, 0, -0.2, 0, 0, -3, 54),
        holding(6, 2.0, -1, -0.3, -2, 0, -5, 60),
        holding(10, 5.0, 1, -0.35, -3, 0, -12, 92, Mouth::Smile),
        holding(14, 7.0, 3, -0.4, -4, 0, -20, 108, Mouth::Tiny),
        holding(20, 6.5, 3, -0.45, -5, 0, -21, 110, Mouth::Tiny),
        holding(24, 4.0, 2, -0.45, -4, 0, -20, 114, Mouth::Tiny),
        holding(28, -8.0, -1, -0.4, -3, 5, -15, 122, Mouth::Open),
        holding(31, -13.0, -3, -0.45, -4, 7, -12, 127, Mouth::Open),
        // Follow-through: both arms stretch after the ball, towards the hoop.
        {32, -13.5, -4, -0.5, -5, 7, 0, 0, -34, 122, -12, 128, Mouth::Open, EyeState::Open},
        {35, -8.0, -5, -0.5, -4, 5, 0, 0, -44, 110, -26, 118, Mouth::Open, EyeState::Open},
        {38, 5.0, -1, -0.3, -2, 0, 0, 0, -30, 70, 22, 62, Mouth::Grin, EyeState::Happy},
        {40, 1.0, 4, 0.2, 2, 0, 0, 0, -24, 44, 26, 46, Mouth::Grin, EyeState::Happy},
        {42, 4.0, 12, 0.5, 6, 0, 0, 0, -28, 50, kBucketX - 2, 50, Mouth::Smile, EyeState::Open},
        {44, 5.0, 14, 0.5, 6, 0, kBucketX, 36, -28, 52, kBucketX, 40, Mouth::Smile, EyeState::Open},
        {46, 4.0, 11, 0.4, 4, 0, kBucketX - 2, 58, -20, 56, kBucketX, 54, Mouth::Smile, EyeState::Open},
        holding(48, 1.5, 4, 0.0, 2, 0, 14, 58),
        holding(49, 0, 0, -0.15, 0, 0, -3, 56),
    };
    return k;
}

BallAt ballAt(int frame) {
    if (frame <= 6 || frame >= 47) {
        return BallAt::Front;
    }
    if (frame <= 31) {
        return BallAt::BehindHead;
    }
    if (frame >= 44) {
        return BallAt::Bucket;
    }
    return BallAt::Gone;
}

// The reaching phase: the bucket's front rim hides the hand and the ball inside.
bool reachingIntoBucket(int frame) {
    return frame >= 41 && frame <= 46;
}

// Smooth interpolation through the keys: Hermite segments with finite-difference tangents, so
// the motion neither jumps nor stops at every key.
double channel(int frame, double Key::*field) {
    const std::vector<Key>& k = keys();
    size_t i = 0;
    while (i + 2 < k.size() && k[i + 1].frame <= frame) {
        ++i;
    }
    const Key& a = k[i];
    const Key& b = k[i + 1];
    const double span = b.frame - a.frame;
    const double t = std::clamp((frame - a.frame) / span, 0.0, 1.0);
    auto tangent = [&](size_t j) {
        if (j == 0 || j + 1 >= k.size()) {
            return 0.0;
        }
        return (k[j + 1].*field - k[j - 1].*field) / (k[j + 1].frame - k[j - 1].frame);
    };
    const double m0 = tangent(i) * span;
    const double m1 = tangent(i + 1) * span;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.*field + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * b.*field +
           (t3 - t2) * m1;
}

const Key& lastKey(int frame) {
    const std::vector<Key>& k = keys();
    size_t i = 0;
    while (i + 1 < k.size() && k[i + 1].frame <= frame) {
        ++i;
    }
    return k[i];
}

// Pixel position (x, up) from the anchor as figure units (feet at the origin, y down).
Pt units(double x, double up) {
    return {x / kUnit, -(up - kFeetUp) / kUnit};
}

RigPose rigAt(const Look& look, int frame) {
    RigPose r;
    r.bodyY = channel(frame, &Key::bodyY);
    r.lean = channel(frame, &Key::lean);
    r.look = channel(frame, &Key::look);
    r.headTilt = channel(frame, &Key::tilt);
    const Build b = buildFor(look);
    const double leg = b.thigh + b.shin;
    const double lift = channel(frame, &Key::footLift);
    r.footLy = -(std::max(0.0, -r.bodyY) + lift) / leg;
    r.footRy = r.footLy;
    r.footLx = -0.04 * lift;
    r.footRx = 0.04 * lift;
    const Skeleton s = solve(b, r);
    const double arm = b.upperArm + b.foreArm;
    const Pt hl = units(channel(frame, &Key::lx), channel(frame, &Key::lup));
    const Pt hr = units(channel(frame, &Key::rx), channel(frame, &Key::rup));
    r.handLx = (hl.x - s.shoulderL.x) / arm;
    r.handLy = (hl.y - s.shoulderL.y) / arm;
    r.handRx = (hr.x - s.shoulderR.x) / arm;
    r.handRy = (hr.y - s.shoulderR.y) / arm;
    r.mouth = lastKey(frame).mouth;
    r.eyes = lastKey(frame).eyes;
    return r;
}

void drawHands(cairo_t* cr, const Look& look, const RigPose& rig) {
    const Build b = buildFor(look);
    const Skeleton s = solve(b, rig);
    Ink ink;
    ink.outline = 2.4;
    for (const Pt& w : {s.wristL, s.wristR}) {
        paint(
            cr, [&](cairo_t* c) { ellipsePath(c, w.x, w.y, b.handR, b.handR); }, look.skin, ink);
    }
}

struct Bucket {
    Rgb metal = hex(0x8E86B8);
    Rgb stripe;
    Rgb ball;
};

// The bucket's dark mouth and a spare ball peeking out of it.
void bucketBack(cairo_t* cr, const Bucket& k, double cx, double ground) {
    Ink ink;
    ink.outline = 2.4;
    const double top = ground - (kBucketTop - kBucketBottom);
    paint(
        cr, [&](cairo_t* c) { ellipsePath(c, cx, top, kBucketRx, 5); }, hex(0x3B3350), ink);
    drawBall(cr, cx - 2, top - 6, kBallR, k.ball);
}

void bucketFront(cairo_t* cr, const Bucket& k, double cx, double ground) {
    Ink ink;
    ink.outline = 2.4;
    ink.shadow = 0.2;
    const double top = ground - (kBucketTop - kBucketBottom);
    auto body = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - kBucketRx, top);
        cairo_curve_to(c, cx - kBucketRx, top + 4, cx + kBucketRx, top + 4, cx + kBucketRx, top);
        cairo_line_to(c, cx + kBucketRx - 3, ground - 2);
        cairo_curve_to(c, cx + kBucketRx - 3, ground + 2, cx - kBucketRx + 3, ground + 2, cx - kBucketRx + 3,
                       ground - 2);
        cairo_close_path(c);
    };
    paint(cr, body, k.metal, ink);
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    fillFlat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, cx - kBucketRx, top + 13, 2 * kBucketRx, 7); }, k.stripe);
    cairo_restore(cr);
}

void drawFrame(cairo_t* cr, const Look& look, const Bucket& bucket, int frame) {
    const RigPose rig = rigAt(look, frame);
    const double ax = kFrameW / 2.0;
    const double ground = kFrameH - kFeetUp;
    const BallAt at = ballAt(frame);
    const double bx = channel(frame, &Key::ballX);
    const double bup = channel(frame, &Key::ballUp);
    const bool reaching = reachingIntoBucket(frame);

    // The bucket stands behind the shooter, except while a hand reaches into it.
    const double bucketX = ax + kBucketX;
    const double bucketGround = kFrameH - kBucketBottom;
    bucketBack(cr, bucket, bucketX, bucketGround);
    if (!reaching) {
        bucketFront(cr, bucket, bucketX, bucketGround);
    }
    const Pt ball = units(bx, bup);
    const double ballR = kBallR / kUnit;
    auto ballAndHands = [&](cairo_t* c) {
        drawBall(c, ball.x, ball.y, ballR, bucket.ball);
        drawHands(c, look, rig);
    };
    const Layer behind = at == BallAt::BehindHead ? Layer(ballAndHands) : Layer();
    drawFigure(cr, look, rig, ax, ground, kBody, 2.6, View::Full, behind);
    cairo_save(cr);
    cairo_translate(cr, ax, ground);
    cairo_scale(cr, kUnit, kUnit);
    if (at == BallAt::Front) {
        ballAndHands(cr);
    } else if (at == BallAt::Bucket) {
        drawBall(cr, ball.x, ball.y, ballR, bucket.ball);
    }
    cairo_restore(cr);
    if (reaching) {
        bucketFront(cr, bucket, bucketX, bucketGround);
    }
}

Look makeShooter(bool blue) {
    Look l;
    l.age = Age::Athlete;
    l.outfit = Outfit::Tee;
    l.bottom = Bottom::Shorts;
    l.features = Features(Feature::Star);
    l.trim = hex(0xFFFFFF);
    l.accent = hex(0xFFFFFF);
    l.shoes = hex(0xF4F4F8);
    if (blue) {
        l.hair = Hair::Ponytail;
        l.skin = hex(0xB97A4E);
        l.hairColour = hex(0x40344E);
        // Jerseys are darker than the team's ball so the ball reads against them.
        l.top = hex(0x24468F);
        l.bottomColour = hex(0x24468F);
        l.accent2 = hex(0xC2365A);
        l.features = l.features | Feature::Lashes;
    } else {
        l.hair = Hair::Messy;
        l.skin = hex(0xF2C4A0);
        l.hairColour = hex(0xC8602A);
        l.top = hex(0x9E2A3E);
        l.bottomColour = hex(0x9E2A3E);
        l.features = l.features | Feature::Freckles;
    }
    return l;
}

} // namespace

const Look& shooterLook(bool blue) {
    static const Look b = makeShooter(true);
    static const Look r = makeShooter(false);
    return blue ? b : r;
}

PictureList shooterPictures() {
    const Look& blue = shooterLook(true);
    const Look& red = shooterLook(false);
    const Bucket blueBucket{hex(0x8E86B8), hex(0x1F77D0), hex(0x2FB5F0)};
    const Bucket redBucket{hex(0x8E86B8), hex(0xD1495B), hex(0xF05D5E)};
    PictureList list;
    for (int side = 0; side < 2; ++side) {
        const Look* look = side == 0 ? &blue : &red;
        const Bucket bucket = side == 0 ? blueBucket : redBucket;
        const char* pattern = side == 0 ? kq::art::kBasketLeftFrames : kq::art::kBasketRightFrames;
        for (int n = 1; n <= kq::art::kBasketFrames; ++n) {
            list.push_back(
                {kq::art::basketFrame(pattern, n), kFrameW, kFrameH, PictureGroup::Court,
                 [look, bucket, n](cairo_t* cr, int, int) { drawFrame(cr, *look, bucket, n - 1); }});
        }
    }
    return list;
}

} // namespace assetgen::cast
