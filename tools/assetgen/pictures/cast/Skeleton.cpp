/*
 * Works out where a figure's joints are and sets up the coordinate frames its parts are drawn in.
 * buildFor() picks the proportions for a look, solve() combines them with a RigPose into a
 * Skeleton, and a Figure carries that result as its bones. HeadFrame and TorsoFrame then move the
 * cairo context to the head or pelvis for as long as they live.
 */
#include "tools/assetgen/pictures/cast/Skeleton.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::cast {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// With y pointing down, positive degrees turn clockwise on screen: a point 10 above the centre
// ends up 10 to its right after 90 degrees.
Pt rotateAbout(Pt p, Pt centre, double degrees) {
    const double c = std::cos(degrees * kDeg);
    const double s = std::sin(degrees * kDeg);
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

// Two-bone reach from `root` towards `target`; of the two possible middle joints, the one
// farther from the body's centre line (outwards = 1) or nearer to it (-1).
Pt middleJoint(Pt root, Pt target, double l1, double l2, int outwards, double centreX) {
    const double dx = target.x - root.x;
    const double dy = target.y - root.y;
    // Held just inside the lengths at which the two bones can form a triangle: bones of 13.5 and
    // 13.5 allow 0.001 to 26.999.
    const double d = std::clamp(std::hypot(dx, dy), std::abs(l1 - l2) + 1e-3, l1 + l2 - 1e-3);
    const double base = std::atan2(dy, dx);
    // The law of cosines gives the angle at the root. For two bones of 10 and a distance of 12 its
    // cosine is 0.6, so the joint lies 6 along the line and 8 to the side; p1 and p2 are the two
    // sides.
    const double a = std::acos(std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0, 1.0));
    const Pt p1{root.x + l1 * std::cos(base + a), root.y + l1 * std::sin(base + a)};
    const Pt p2{root.x + l1 * std::cos(base - a), root.y + l1 * std::sin(base - a)};
    const bool firstOuter = std::abs(p1.x - centreX) >= std::abs(p2.x - centreX);
    return (firstOuter == (outwards > 0)) ? p1 : p2;
}

// The end joint: the target, or as far as the limb reaches towards it.
Pt endJoint(Pt root, Pt target, double reach) {
    const double dx = target.x - root.x;
    const double dy = target.y - root.y;
    const double d = std::hypot(dx, dy);
    // For a positive reach this also catches a target lying on the root, which would make the
    // division below fail.
    if (d <= reach - 1e-3) {
        return target;
    }
    // Stops 0.001 short of full stretch. With a reach of 22, a target 44 away is pulled back to
    // 21.999 in the same direction.
    const double k = (reach - 1e-3) / d;
    return {root.x + dx * k, root.y + dy * k};
}

} // namespace

// Age counts only for human bodies, as the other kinds return first; adults use the final return.
// The numbers fill Build by position, so a change to its field order has to be repeated in every
// row.
Build buildFor(const Look& look) {
    // Adults: the head is about 45 % of the height; children and pets get bigger heads.
    switch (look.body) {
    case Body::Animal:
        return {-22, 7, 9.5, 9, 5.6, -42, 12, 9, 8.5, 4.3, 4.8, 11, 15.5, -44, -67, 25, 7, 4.6};
    case Body::Robot:
        return {-27, 7.5, 11.5, 11, 3.3, -50, 15.5, 10.5, 10, 3.0, 5.0, 15, 14, -53, -75, 21, 8.5, 4.8};
    case Body::Jelly:
        return {-34, 8, 14, 14, 4.5, -46, 20, 10, 9, 3.4, 4.2, 18, 18, -31, -62, 31, 0, 0};
    case Body::Orb:
        return {-30, 8, 0, 0, 0, -52, 30, 10, 9, 3.6, 5.0, 30, 30, -52, -52, 34, 0, 0};
    case Body::Ball:
        return {-14, 13, 6, 6, 5.5, -44, 30, 8, 7, 4.5, 5.5, 30, 30, -44, -44, 40, 9.5, 5.5};
    case Body::Human:
        break;
    }
    switch (look.age) {
    case Age::Baby:
        return {-20, 6, 9, 8, 5.6, -39, 11.5, 8, 7.5, 4.3, 4.7, 12.5, 14.5, -41, -66, 27, 6.8, 4.5};
    case Age::Kid:
        return {-27, 5.6, 12, 11.5, 4.5, -47, 11, 9.5, 9.2, 3.6, 4.3, 11.5, 11.5, -49, -72, 23, 7.2, 4.4};
    case Age::Athlete:
        return {-31, 5.8, 14, 13.5, 4.6, -51, 11.8, 14.5, 14, 3.6, 4.3, 12, 11, -54, -76.5, 20.5, 7.6, 4.5};
    case Age::Teen:
        return {-30, 5.8, 13.5, 13, 4.5, -50, 11.6, 11, 10.5, 3.5, 4.2, 12, 11, -53, -76, 20.5, 7.4, 4.4};
    case Age::Elder:
        return {-30, 6.3, 13.5, 13.2, 4.9, -51, 12.8, 11.3, 10.5,
                3.8, 4.4, 14.2, 13.8, -54, -76, 20.5, 7.8,  4.5};
    case Age::Adult:
        break;
    }
    return {-30, 6.1, 13.5, 13.5, 4.7, -51, 12.6, 11.5, 10.5, 3.7, 4.4, 13.6, 12.2, -54, -76, 20.5, 7.8, 4.5};
}

// Works from the pelvis outwards: shoulders before hands, and each wrist or ankle before the elbow
// or knee, which is fitted between the ends already found.
Skeleton solve(const Build& b, const RigPose& pose) {
    Skeleton s;
    s.lean = pose.lean;
    s.tilt = pose.headTilt;
    s.look = pose.look;
    s.headR = b.headR;
    s.pelvis = {pose.bodyX, b.hipY + pose.bodyY};

    // Upper body: shoulders, neck and head turn with the lean about the pelvis.
    s.shoulderL = rotateAbout({pose.bodyX - b.shoulderX, b.shoulderY + pose.bodyY}, s.pelvis, pose.lean);
    s.shoulderR = rotateAbout({pose.bodyX + b.shoulderX, b.shoulderY + pose.bodyY}, s.pelvis, pose.lean);
    s.neck = rotateAbout({pose.bodyX, b.neckY + pose.bodyY}, s.pelvis, pose.lean);
    s.head = rotateAbout({pose.bodyX, b.headY + pose.bodyY}, s.pelvis, pose.lean);

    const double arm = b.upperArm + b.foreArm;
    const double centre = s.pelvis.x;
    // Hand offsets start at the leaned shoulder but are not rotated themselves, so a lean moves
    // the hands without changing the direction of the arms.
    const Pt handL{s.shoulderL.x + pose.handLx * arm, s.shoulderL.y + pose.handLy * arm};
    const Pt handR{s.shoulderR.x + pose.handRx * arm, s.shoulderR.y + pose.handRy * arm};
    s.wristL = endJoint(s.shoulderL, handL, arm);
    s.wristR = endJoint(s.shoulderR, handR, arm);
    s.elbowL = middleJoint(s.shoulderL, s.wristL, b.upperArm, b.foreArm, pose.elbowL, centre);
    s.elbowR = middleJoint(s.shoulderR, s.wristR, b.upperArm, b.foreArm, pose.elbowR, centre);

    // Legs hang from the pelvis (not leaning); feet stand below the hips unless lifted.
    const double leg = b.thigh + b.shin;
    s.hipL = {s.pelvis.x - b.hipX, s.pelvis.y};
    s.hipR = {s.pelvis.x + b.hipX, s.pelvis.y};
    // Taken from the standing hip height without bodyX or bodyY, so the feet stay put while the
    // body moves. Lowering the body bends the knees; lifting it beyond the leg's length makes
    // endJoint() pull the ankles up after it.
    const double ankleY = b.hipY + leg;
    const Pt footL{-b.hipX - 0.6 + pose.footLx * leg, ankleY + pose.footLy * leg};
    const Pt footR{b.hipX + 0.6 + pose.footRx * leg, ankleY + pose.footRy * leg};
    s.ankleL = endJoint(s.hipL, footL, leg);
    s.ankleR = endJoint(s.hipR, footR, leg);
    s.kneeL = middleJoint(s.hipL, s.ankleL, b.thigh, b.shin, 1, centre);
    s.kneeR = middleJoint(s.hipR, s.ankleR, b.thigh, b.shin, 1, centre);
    return s;
}

// Takes the line width from the figure, so parts drawn through it share one outline.
Ink Figure::ink(double shadow, double highlight) const {
    Ink i;
    i.outline = outline;
    i.shadow = shadow;
    i.highlight = highlight;
    return i;
}

void Figure::part(const PathFn& path, Rgb base, double shadow, double highlight) const {
    paint(cr, path, base, ink(shadow, highlight));
}

// Until the frame is destroyed, the origin is the head's centre and one unit is the head's radius,
// so one face drawing fits every build. The lean is added to the tilt because the head turns with
// the upper body.
HeadFrame::HeadFrame(const Figure& f) : cr_(f.cr) {
    cairo_save(cr_);
    cairo_translate(cr_, f.bones.head.x, f.bones.head.y);
    cairo_rotate(cr_, (f.bones.tilt + f.bones.lean) * kDeg);
    cairo_scale(cr_, f.bones.headR, f.bones.headR);
    if (f.headOnly) {
        // Token faces end just under the chin: long hair and collars would only shrink the face.
        cairo_rectangle(cr_, -5, -5, 10, 6.25);
        // The clip ends at 1.25 head radii below the centre and turns with the head; the restore
        // in the destructor lifts it.
        cairo_clip(cr_);
    }
}

// Undoes the save of the constructor, so frames have to end in the reverse of the order they
// began.
HeadFrame::~HeadFrame() {
    cairo_restore(cr_);
}

// Puts the origin at the pelvis and leans with the upper body, but keeps figure units. Legs do not
// lean in solve(), so they belong outside this frame.
TorsoFrame::TorsoFrame(const Figure& f) : cr_(f.cr) {
    cairo_save(cr_);
    cairo_translate(cr_, f.bones.pelvis.x, f.bones.pelvis.y);
    cairo_rotate(cr_, f.bones.lean * kDeg);
}

TorsoFrame::~TorsoFrame() {
    cairo_restore(cr_);
}

} // namespace assetgen::cast
