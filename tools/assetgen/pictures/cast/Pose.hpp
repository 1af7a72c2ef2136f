#pragma once
// Poses of the cast figures: the named poses other drawings ask for, and the joint description
// the figure renderer works from (animations set these frame by frame).

namespace assetgen::cast {

// A named pose for drawCharacter. Left and right are the viewer's.
enum class Pose {
    Stand,      // arms relaxed, smiling
    Wave,       // right hand up waving
    Cheer,      // both arms up, big open smile
    Walk,       // mid step, left foot lifted, arms swinging
    Stride,     // the other half of the step
    PointLeft,  // left arm pointing out to the left
    PointRight, // right arm pointing out to the right
    Jump,       // off the ground, arms up, knees tucked
    Think,      // hand on chin, looking aside
    Hold,       // both hands together in front of the chest (holding something)
};

enum class Mouth { Smile, Grin, Open, Cheeky, Smirk, Tiny };
enum class EyeState { Open, Happy };

// Joint targets of one moment of a figure, in figure units (a figure is 100 units tall, feet on
// y = 0, y pointing down). Hands are given relative to the shoulder joints in arm lengths, feet
// relative to their standing spot in leg lengths, so one pose fits every body plan.
struct RigPose {
    double bodyX = 0.0;    // shift of the whole body above the feet
    double bodyY = 0.0;    // negative lifts the body (a jump), positive lowers it (a crouch)
    double lean = 0.0;     // degrees, clockwise, of the upper body about the hips
    double headTilt = 0.0; // degrees, clockwise
    double look = 0.0;     // -1 .. 1: face turned towards the viewer's left .. right
    double handLx = -0.22, handLy = 0.95;
    double handRx = 0.22, handRy = 0.95;
    int elbowL = 1; // 1 elbow outwards, -1 inwards
    int elbowR = 1;
    double footLx = 0.0, footLy = 0.0;
    double footRx = 0.0, footRy = 0.0;
    Mouth mouth = Mouth::Smile;
    EyeState eyes = EyeState::Open;
};

// The joint targets of a named pose.
RigPose rigFor(Pose pose);

} // namespace assetgen::cast
