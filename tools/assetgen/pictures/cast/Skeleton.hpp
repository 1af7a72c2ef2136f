#pragma once
// The joints of one figure in one pose, and the shared state every part painter works from.
// Figure units: 100 tall, feet on y = 0, y down; the head's own frame is the unit circle.
#include "tools/assetgen/pictures/cast/Ink.hpp"
#include "tools/assetgen/pictures/cast/Look.hpp"
#include "tools/assetgen/pictures/cast/Pose.hpp"

#include <cairo.h>

namespace assetgen::cast {

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

// Proportions of a body plan and age, in figure units.
struct Build {
    double hipY, hipX;           // hip joints
    double thigh, shin, legR;    // leg lengths and half thickness
    double shoulderY, shoulderX; // shoulder joints
    double upperArm, foreArm, armR, handR;
    double torsoTop, torsoBottom; // half widths at the shoulders and the hips
    double neckY;                 // top of the torso
    double headY, headR;          // head centre height and radius
    double footRx, footRy;        // shoe size
};

// Proportions of the look's body plan and age.
Build buildFor(const Look& look);

// Joint positions of one pose, in figure units.
struct Skeleton {
    Pt pelvis;
    Pt hipL, hipR, kneeL, kneeR, ankleL, ankleR;
    Pt shoulderL, shoulderR, elbowL, elbowR, wristL, wristR;
    Pt neck;
    Pt head;
    double headR = 20.0;
    double lean = 0.0; // degrees, the upper body's rotation
    double tilt = 0.0; // degrees, the head's rotation
    double look = 0.0;
};

// Solves the joints of the pose for the build.
Skeleton solve(const Build& b, const RigPose& pose);

// Everything a part painter needs about the figure being drawn.
struct Figure {
    cairo_t* cr;
    const Look& look;
    const RigPose& pose;
    Build build;
    Skeleton bones;
    double outline; // device pixels
    bool headOnly;  // token faces: the head and what sits on it, nothing below the neck

    // The house ink with this figure's outline width.
    Ink ink(double shadow = 0.16, double highlight = 0.07) const;
    // Paints a part in the house style.
    void part(const PathFn& path, Rgb base, double shadow = 0.16, double highlight = 0.07) const;
    bool has(Feature f) const { return look.features.has(f); }
};

// Enters the head's frame (origin at the head centre, unit = head radius, tilted with the
// head) for the lifetime of the object.
class HeadFrame {
public:
    explicit HeadFrame(const Figure& f);
    ~HeadFrame();
    HeadFrame(const HeadFrame&) = delete;
    HeadFrame& operator=(const HeadFrame&) = delete;

private:
    cairo_t* cr_;
};

// Enters the upper body's frame (origin at the pelvis, rotated with the lean).
class TorsoFrame {
public:
    explicit TorsoFrame(const Figure& f);
    ~TorsoFrame();
    TorsoFrame(const TorsoFrame&) = delete;
    TorsoFrame& operator=(const TorsoFrame&) = delete;

private:
    cairo_t* cr_;
};

} // namespace assetgen::cast
