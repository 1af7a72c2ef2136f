#pragma once
#include "engine/base/Types.hpp"
#include "engine/scene/Action.hpp"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

class SpriteFrame;

// Movements add up: whatever else moves the node meanwhile (another movement, a drag) is kept.

// Moves to an absolute position.
class MoveTo : public FiniteAction {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float d, Vec2 p) : FiniteAction(d), end_(p) {}
    Vec2 start_, end_, delta_, previous_;
};

// Moves by an offset from where the node is when the action starts.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, Vec2 offset);
    void startWithTarget(Node* target) override;

private:
    MoveBy(float d, Vec2 o) : MoveTo(d, {}), offset_(o) {}
    Vec2 offset_;
};

// Scales to absolute x and y scales.
class ScaleTo : public FiniteAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float d, float sx, float sy) : FiniteAction(d), endX_(sx), endY_(sy) {}
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Multiplies the scales the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float d, float fx, float fy) : ScaleTo(d, fx, fy), factorX_(fx), factorY_(fy) {}
    float factorX_, factorY_;
};

// Changes the opacity from its value at the start to a target value.
class FadeTo : public FiniteAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float d, uint8_t o) : FiniteAction(d), end_(o) {}
    uint8_t start_ = 255, end_;
};

// Fades to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};

// Fades to transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float d) : FadeTo(d, 0) {}
};

// Rotates to an absolute angle (degrees, clockwise) along the shorter way round.
class RotateTo : public FiniteAction {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float d, float deg) : FiniteAction(d), end_(deg) {}
    float start_ = 0, end_, delta_ = 0;
};

// Rotates by an angle (degrees, clockwise).
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;

private:
    RotateBy(float d, float deg) : RotateTo(d, 0), by_(deg) {}
    float by_;
};

// Hops to a position in a number of parabolic jumps of a given height.
class JumpTo : public FiniteAction {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpTo(float d, Vec2 p, float h, int j) : FiniteAction(d), end_(p), height_(h), jumps_(j > 0 ? j : 1) {}
    Vec2 start_, end_, delta_, previous_;
    float height_;
    int jumps_;
};

// Hops by an offset.
class JumpBy : public JumpTo {
public:
    static JumpBy* create(float duration, Vec2 offset, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    JumpBy(float d, Vec2 o, float h, int j) : JumpTo(d, {}, h, j), offset_(o) {}
    Vec2 offset_;
};

// Control points and end point of a cubic curve.
struct BezierConfig {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

// Follows a cubic curve to absolute points.
class BezierTo : public FiniteAction {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierTo(float d, const BezierConfig& c) : FiniteAction(d), config_(c) {}
    BezierConfig config_;
    BezierConfig relative_;
    Vec2 start_, previous_;
};

// Follows a cubic curve given relative to the start.
class BezierBy : public BezierTo {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

private:
    BezierBy(float d, const BezierConfig& c) : BezierTo(d, c) {}
};

// Blinks a number of times; the visibility it had is restored at the end.
class Blink : public FiniteAction {
public:
    static Blink* create(float duration, int times);
    // Blinks started since the program began (what the calm-motion checks count).
    static int startedCount();
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink(float d, int n) : FiniteAction(d), times_(n > 0 ? n : 1) {}
    int times_;
    bool originalVisible_ = true;
};

// An action that happens at once.
class InstantAction : public FiniteAction {
protected:
    InstantAction() : FiniteAction(0.0) {}
};

// Makes the node visible.
class Show : public InstantAction {
public:
    static Show* create();
    void update(float t) override;
};

// Makes the node invisible.
class Hide : public InstantAction {
public:
    static Hide* create();
    void update(float t) override;
};

// Flips the node's visibility.
class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* create();
    void update(float t) override;
};

// Puts the node at a position.
class Place : public InstantAction {
public:
    static Place* create(Vec2 position);
    void update(float t) override;

private:
    explicit Place(Vec2 p) : position_(p) {}
    Vec2 position_;
};

// Calls a function.
class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

// Removes the node from its parent (with cleanup).
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();
    void update(float t) override;
};

// Waits.
class Wait : public FiniteAction {
public:
    static Wait* create(float duration);
    void update(float) override {}

private:
    explicit Wait(float d) : FiniteAction(d) {}
};

// Runs actions one after another; a step that ends mid-frame hands the rest of the frame on.
class Sequence : public FiniteAction {
public:
    static Sequence* create(std::initializer_list<FiniteAction*> actions);
    static Sequence* create(const std::vector<FiniteAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Sequence(const std::vector<FiniteAction*>& actions);
    std::vector<FiniteAction*> actions_;
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions together; lasts as long as the longest.
class Spawn : public FiniteAction {
public:
    static Spawn* create(std::initializer_list<FiniteAction*> actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Spawn(std::initializer_list<FiniteAction*> actions);
    std::vector<FiniteAction*> actions_;
    std::vector<bool> finished_;
};

// Runs an action a number of times.
class Repeat : public FiniteAction {
public:
    static Repeat* create(FiniteAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Repeat(FiniteAction* action, unsigned times);
    FiniteAction* inner_;
    unsigned times_;
    unsigned loopsDone_ = 0;
};

// Runs an action again and again until stopped.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteAction* action);
    ~RepeatForever() override;
    double getDuration() const override { return -1.0; }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;

private:
    explicit RepeatForever(FiniteAction* action);
    FiniteAction* inner_;
    double elapsed_ = 0.0;
};

// Re-times an action with an easing curve.
class EaseAction : public FiniteAction {
public:
    ~EaseAction() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit EaseAction(FiniteAction* inner);
    virtual float ease(float t) const = 0;
    FiniteAction* inner_;
};

// Starts fast and slows down: t^(1/rate).
class EaseOut : public EaseAction {
public:
    static EaseOut* create(FiniteAction* action, float rate);

protected:
    float ease(float t) const override;

private:
    EaseOut(FiniteAction* a, float rate) : EaseAction(a), rate_(rate) {}
    float rate_;
};

// Circular ease-out: sqrt(1 - (t - 1)^2).
class EaseCircleOut : public EaseAction {
public:
    static EaseCircleOut* create(FiniteAction* action);

protected:
    float ease(float t) const override;

private:
    explicit EaseCircleOut(FiniteAction* a) : EaseAction(a) {}
};

// Frames shown in turn, each for delayPerFrame seconds.
struct Animation {
    std::vector<SpriteFrame*> frames;
    float delayPerFrame = 0.1f;
    bool restoreOriginalFrame = false;
};

// Plays an animation on a sprite.
class Animate : public FiniteAction {
public:
    static Animate* create(const Animation& animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Animate(const Animation& animation);
    Animation animation_;
    SpriteFrame* original_ = nullptr;
    int shown_ = -1;
};

} // namespace engine
