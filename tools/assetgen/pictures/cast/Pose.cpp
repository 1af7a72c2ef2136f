/*
 * Turns a named pose into the joint targets that solve() in Skeleton.cpp bends into limbs. A pose
 * starts from the defaults of RigPose and sets just what differs, so a changed default in Pose.hpp
 * shifts every pose that leaves that field alone.
 */
#include "tools/assetgen/pictures/cast/Pose.hpp"

namespace assetgen::cast {

RigPose rigFor(Pose pose) {
    RigPose r;
    switch (pose) {
    case Pose::Stand:
        break;
    case Pose::Wave:
        r.handRx = 0.62;
        r.handRy = -0.62;
        r.headTilt = 4;
        r.mouth = Mouth::Grin;
        r.lean = -2;
        break;
    case Pose::Cheer:
        r.handLx = -0.55;
        r.handLy = -0.75;
        r.handRx = 0.55;
        r.handRy = -0.75;
        r.mouth = Mouth::Grin;
        r.eyes = EyeState::Happy;
        break;
    // Walk and Stride mirror each other: x offsets, lean and look change sign and the left and
    // right limbs swap. Change them together, or the two half steps stop matching.
    case Pose::Walk:
        r.handLx = -0.42;
        r.handLy = 0.82;
        r.handRx = 0.08;
        r.handRy = 0.9;
        r.footLx = -0.05;
        r.footLy = -0.22;
        r.bodyY = -1.5;
        r.lean = 3;
        r.look = 0.35;
        break;
    case Pose::Stride:
        r.handLx = -0.08;
        r.handLy = 0.9;
        r.handRx = 0.42;
        r.handRy = 0.82;
        r.footRx = 0.05;
        r.footRy = -0.22;
        r.bodyY = -1.5;
        r.lean = -3;
        r.look = -0.35;
        break;
    case Pose::PointLeft:
        // The target lies about 1.005 arm lengths away, just past full reach, so endJoint()
        // shortens it and the arm comes out straight.
        r.handLx = -1.0;
        r.handLy = -0.1;
        r.look = -0.45;
        r.headTilt = -4;
        r.mouth = Mouth::Grin;
        break;
    case Pose::PointRight:
        r.handRx = 1.0;
        r.handRy = -0.1;
        r.look = 0.45;
        r.headTilt = 4;
        r.mouth = Mouth::Grin;
        break;
    case Pose::Jump:
        r.bodyY = -9;
        r.handLx = -0.6;
        r.handLy = -0.7;
        r.handRx = 0.6;
        r.handRy = -0.7;
        r.footLx = -0.08;
        r.footLy = -0.12;
        r.footRx = 0.08;
        r.footRy = -0.12;
        r.mouth = Mouth::Open;
        break;
    case Pose::Think:
        r.handRx = -0.35;
        r.handRy = -0.2;
        r.elbowR = 1;
        r.look = -0.4;
        r.headTilt = -6;
        r.mouth = Mouth::Smirk;
        break;
    case Pose::Hold:
        r.handLx = 0.42;
        r.handLy = 0.42;
        r.handRx = -0.42;
        r.handRy = 0.42;
        r.mouth = Mouth::Grin;
        break;
    }
    return r;
}

} // namespace assetgen::cast
