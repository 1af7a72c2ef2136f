/*
 * Changes scene nodes over time: startWithTarget() captures the node's state, update(t) applies
 * the state for the fraction t of the duration, and stop() ends the action. Relative actions work
 * out absolute values at each start and then share the update of their absolute counterparts.
 * Composites retain their children and drive them through the same calls, turning their own
 * progress into each child's fraction. A child's update may run a callback that stops the
 * composite or detaches its node, so sequences, spawns and repeats keep a reference to themselves
 * and check done_ and target_ before going on.
 */
#include "engine/actions/Actions.hpp"

#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Slack in seconds, so that rounding in t * duration does not push the end of a step into the next
// frame.
constexpr double kEpsilon = 1e-7;

// The curve starts at the origin, so the term for the start point drops out and the result is an
// offset from the start. At t = 0.5 the weights are 0.375, 0.375 and 0.125.
Vec2 cubic(const BezierConfig& c, float t) {
    const float u = 1.0f - t;
    return c.control1 * (3 * u * u * t) + c.control2 * (3 * u * t * t) + c.end * (t * t * t);
}

template <typename T> T* retained(T* action) {
    action->retain();
    return action;
}

} // namespace

// ---- movement ----

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    // With previous_ equal to the current position, the first update finds no outside change to
    // carry over.
    start_ = previous_ = target->getPosition();
    delta_ = end_ - start_;
}

namespace {

// Moves a node to start + offset, first carrying over any change made by others since the last step.
void stackedMove(Node* target, Vec2& start, Vec2& previous, Vec2 offset) {
    // With start 0 and previous 10, a node dragged to 13 moves start to 3, and the next offset of
    // 20 puts it at 23. Two movements on one node add up the same way, each taking the other's
    // steps as an outside change.
    start += target->getPosition() - previous;
    previous = start + offset;
    target->setPosition(previous);
}

} // namespace

void MoveTo::update(float t) {
    stackedMove(target_, start_, previous_, delta_ * t);
}

MoveBy* MoveBy::create(float duration, Vec2 offset) {
    return autoreleased(new MoveBy(duration, offset));
}

void MoveBy::startWithTarget(Node* target) {
    // Set before the base call, which derives delta_ from end_. As it is worked out at each start,
    // a repeated MoveBy continues from where the node then stands.
    end_ = target->getPosition() + offset_;
    MoveTo::startWithTarget(target);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return autoreleased(new ScaleTo(duration, scale, scale));
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return autoreleased(new ScaleTo(duration, sx, sy));
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    // Sets the scale outright from the captured start, so unlike movement it overwrites changes
    // made by others meanwhile.
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return autoreleased(new ScaleBy(duration, factor, factor));
}

ScaleBy* ScaleBy::create(float duration, float fx, float fy) {
    return autoreleased(new ScaleBy(duration, fx, fy));
}

void ScaleBy::startWithTarget(Node* target) {
    // Based on the scale at each start, so repeats compound: a factor of 2 run twice from scale 1
    // ends at 4.
    endX_ = target->getScaleX() * factorX_;
    endY_ = target->getScaleY() * factorY_;
    ScaleTo::startWithTarget(target);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Worked out in float and rounded to nearest: halfway from 255 to 0 is 127.5, which becomes
    // 128. The clamp keeps the value within a byte even if t leaves 0..1.
    const float value =
        static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the difference is -340, which becomes +20, so the node turns on to 370, the
    // same heading as 10. A difference of exactly 180 keeps its sign.
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180.0f) {
        delta_ -= 360.0f;
    } else if (delta_ < -180.0f) {
        delta_ += 360.0f;
    }
}

void RotateTo::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    // The start of RotateTo is bypassed on purpose: its shorter-way folding would turn a spin of
    // 720 degrees into none. Only the two fields its update() reads are filled in.
    start_ = target->getRotation();
    delta_ = by_;
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    delta_ = end_ - start_;
}

void JumpTo::update(float t) {
    // The position within the current hop, from 0 to 1. It is 0 from t = 1 on, so the node lands
    // exactly on the end point.
    const float frac = t >= 1.0f ? 0.0f : std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // The parabola 4f(1 - f) peaks at 1 in mid-hop. With 2 jumps of height 40, t = 0.125 gives f =
    // 0.25 and a lift of 30, and t = 0.25 gives the full 40.
    const float lift = height_ * 4.0f * frac * (1.0f - frac);
    stackedMove(target_, start_, previous_, {delta_.x * t, delta_.y * t + lift});
}

JumpBy* JumpBy::create(float duration, Vec2 offset, float height, int jumps) {
    return autoreleased(new JumpBy(duration, offset, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
    // As in MoveBy, the end has to be known before the base start computes delta_ from it.
    end_ = target->getPosition() + offset_;
    JumpTo::startWithTarget(target);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierTo(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    // The points become offsets from the start, the form cubic() expects.
    relative_ = {config_.control1 - start_, config_.control2 - start_, config_.end - start_};
}

void BezierTo::update(float t) {
    stackedMove(target_, start_, previous_, cubic(relative_, t));
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierBy(duration, config));
}

void BezierBy::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    // The points are already offsets, so the conversion in BezierTo is skipped; calling its start
    // would subtract the position wrongly.
    relative_ = config_;
}

// ---- visibility ----

Blink* Blink::create(float duration, int times) {
    return autoreleased(new Blink(duration, times));
}

namespace {
int blinksStarted = 0;
} // namespace

int Blink::startedCount() {
    return blinksStarted;
}

void Blink::startWithTarget(Node* target) {
    // Counts starts, not objects: a Blink run three times by a Repeat adds three.
    ++blinksStarted;
    FiniteAction::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (t >= 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each slice is hidden in its first half and visible in its second. With 2 blinks a slice is
    // 0.5, so the node is hidden up to t = 0.25 and visible from there to 0.5.
    const float slice = 1.0f / static_cast<float>(times_);
    target_->setVisible(std::fmod(t, slice) > slice / 2.0f);
}

void Blink::stop() {
    // Stopping in mid-blink could otherwise leave the node hidden for good.
    if (target_) {
        target_->setVisible(originalVisible_);
    }
    FiniteAction::stop();
}

Show* Show::create() {
    return autoreleased(new Show());
}
void Show::update(float) {
    target_->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}
void Hide::update(float) {
    target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return autoreleased(new ToggleVisibility());
}
void ToggleVisibility::update(float) {
    target_->setVisible(!target_->isVisible());
}

Place* Place::create(Vec2 position) {
    return autoreleased(new Place(position));
}
void Place::update(float) {
    target_->setPosition(position_);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    return autoreleased(new CallFunc(std::move(fn)));
}

void CallFunc::update(float) {
    if (fn_) {
        // The function may stop this action or free what owns it; keep a reference for the call.
        RefPtr<CallFunc> keep(this);
        // Calling a local copy keeps the callable and what it captured alive until the call
        // returns.
        auto fn = fn_;
        fn();
    }
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}
void RemoveSelf::update(float) {
    target_->removeFromParent(true);
}

Wait* Wait::create(float duration) {
    return autoreleased(new Wait(duration));
}

// ---- composites ----

namespace {

double totalDuration(const std::vector<FiniteAction*>& actions) {
    double sum = 0.0;
    for (auto* a : actions) {
        sum += a->getDuration();
    }
    return sum;
}

} // namespace

Sequence* Sequence::create(std::initializer_list<FiniteAction*> actions) {
    return autoreleased(new Sequence(std::vector<FiniteAction*>(actions)));
}

Sequence* Sequence::create(const std::vector<FiniteAction*>& actions) {
    return autoreleased(new Sequence(actions));
}

// Notes when each step begins: durations 1, 2 and 0.5 give starts 0, 1 and 3 in a total of 3.5.
// The list must not contain null, as each pointer is used directly.
Sequence::Sequence(const std::vector<FiniteAction*>& actions) : FiniteAction(totalDuration(actions)) {
    double start = 0.0;
    for (auto* a : actions) {
        actions_.push_back(retained(a));
        starts_.push_back(start);
        start += a->getDuration();
    }
}

Sequence::~Sequence() {
    for (auto* a : actions_) {
        a->release();
    }
}

void Sequence::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    // No step is started here. Each one starts when its turn comes, so relative steps see the node
    // as the earlier steps left it.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    // A sequence without length has no seconds to scale, so now is just a flag that turns 1 when t
    // reaches 1 and lets the steps run through in one call.
    const double now = duration_ > 0.0 ? static_cast<double>(t) * duration_ : (t >= 1.0f ? 1.0 : 0.0);
    RefPtr<Sequence> keep(this);
    // One call may pass through several steps. With durations 1 and 2 and t = 0.5, now is 1.5: the
    // first step gets its final update and is stopped, then the second is started and updated to
    // (1.5 - 1) / 2 = 0.25.
    while (current_ < actions_.size()) {
        FiniteAction* a = actions_[current_];
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double end = starts_[current_] + a->getDuration();
        const bool finished = duration_ > 0.0 ? now >= end - kEpsilon : now >= 1.0;
        if (!finished) {
            const double d = a->getDuration();
            a->update(d > 0.0 ? static_cast<float>((now - starts_[current_]) / d) : 1.0f);
            return;
        }
        // The final update is exactly 1, so a step reaches its end state even when a long frame
        // jumps past it.
        a->update(1.0f);
        if (done_ || !target_) {
            return; // a step stopped the sequence (or its node) from inside
        }
        a->stop();
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    // Earlier steps were stopped as they finished and later ones never started, so only the
    // running step needs stopping.
    if (current_ < actions_.size() && currentStarted_) {
        actions_[current_]->stop();
    }
    FiniteAction::stop();
}

Spawn* Spawn::create(std::initializer_list<FiniteAction*> actions) {
    return autoreleased(new Spawn(actions));
}

Spawn::Spawn(std::initializer_list<FiniteAction*> actions)
    : FiniteAction([&] {
          // The base class needs the duration before the members exist, so it is taken from the
          // argument list. An empty list gives 0.
          double longest = 0.0;
          for (auto* a : actions) {
              longest = std::max(longest, a->getDuration());
          }
          return longest;
      }()) {
    for (auto* a : actions) {
        actions_.push_back(retained(a));
    }
    finished_.assign(actions_.size(), false);
}

Spawn::~Spawn() {
    for (auto* a : actions_) {
        a->release();
    }
}

void Spawn::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto* a : actions_) {
        // The children start together, so each captures the node before any of them has updated
        // it.
        a->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    RefPtr<Spawn> keep(this);
    const double now = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        // A finished child is left alone, so an instant one such as a CallFunc runs once per start
        // and not in each frame.
        if (finished_[i]) {
            continue;
        }
        const double d = actions_[i]->getDuration();
        // With children of 1 and 4 seconds and t = 0.5, now is 2: the first is finished and the
        // second gets 0.5. The test on t makes sure that the last update completes them all.
        if (t >= 1.0f || now >= d - kEpsilon) {
            actions_[i]->update(1.0f);
            finished_[i] = true;
        } else {
            actions_[i]->update(static_cast<float>(now / d));
        }
        if (done_ || !target_) {
            return;
        }
    }
}

void Spawn::stop() {
    // Children that finished early are stopped here too, not at the moment they finish.
    for (auto* a : actions_) {
        a->stop();
    }
    FiniteAction::stop();
}

Repeat* Repeat::create(FiniteAction* action, unsigned times) {
    return autoreleased(new Repeat(action, times));
}

// The action must not be null, since its duration is read first. With times 0 the duration is 0
// and update() does nothing.
Repeat::Repeat(FiniteAction* action, unsigned times)
    : FiniteAction(action->getDuration() * times), inner_(retained(action)), times_(times) {}

Repeat::~Repeat() {
    inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    loopsDone_ = 0;
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::update(float t) {
    if (times_ == 0) {
        return;
    }
    RefPtr<Repeat> keep(this);
    const double d = inner_->getDuration();
    const double now = static_cast<double>(t) * duration_;
    // Catches up on whole loops in one call. With a body of 2 seconds run 3 times and t = 0.5, now
    // is 3: the first loop ends at 2 and the second is updated to (3 - 2) / 2 = 0.5.
    while (loopsDone_ < times_) {
        const double loopEnd = d * (loopsDone_ + 1);
        const bool finished = t >= 1.0f || (d > 0.0 && now >= loopEnd - kEpsilon);
        if (!finished) {
            inner_->update(static_cast<float>((now - d * loopsDone_) / d));
            return;
        }
        inner_->update(1.0f);
        if (done_ || !target_) {
            return;
        }
        inner_->stop();
        ++loopsDone_;
        // The body is not started again after the last loop, as a new start would capture the
        // node's state for a run that never comes.
        if (loopsDone_ < times_) {
            inner_->startWithTarget(target_);
        }
    }
}

void Repeat::stop() {
    inner_->stop();
    FiniteAction::stop();
}

RepeatForever* RepeatForever::create(FiniteAction* action) {
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(FiniteAction* action) : inner_(retained(action)) {}

RepeatForever::~RepeatForever() {
    inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    inner_->startWithTarget(target);
}

double RepeatForever::step(double dt) {
    RefPtr<RepeatForever> keep(this);
    const double d = inner_->getDuration();
    elapsed_ += dt;
    if (d <= 0.0) {
        // A zero-length body runs once per frame rather than forever within one frame.
        inner_->update(1.0f);
        if (!done_ && target_) {
            inner_->startWithTarget(target_);
        }
        return -1.0;
    }
    // A long frame may hold several loops: with a body of 1 second and 2.5 elapsed, two are
    // completed and 0.5 remains. Subtracting d instead of resetting to 0 keeps the loops from
    // drifting.
    while (elapsed_ >= d - kEpsilon) {
        inner_->update(1.0f);
        if (done_ || !target_) {
            return -1.0;
        }
        inner_->stop();
        elapsed_ -= d;
        inner_->startWithTarget(target_);
    }
    // The slack in the loop test can leave elapsed_ a hair below 0, which would give the body a
    // negative fraction.
    inner_->update(static_cast<float>(std::max(0.0, elapsed_) / d));
    return -1.0;
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

EaseAction::EaseAction(FiniteAction* inner) : FiniteAction(inner->getDuration()), inner_(retained(inner)) {}

EaseAction::~EaseAction() {
    inner_->release();
}

void EaseAction::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::update(float t) {
    // The curve is bypassed at the end, so the inner action finishes on exactly 1 whatever ease()
    // returns there.
    inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

void EaseAction::stop() {
    inner_->stop();
    FiniteAction::stop();
}

EaseOut* EaseOut::create(FiniteAction* action, float rate) {
    return autoreleased(new EaseOut(action, rate));
}

// With rate 2, t = 0.25 is already halfway, as its square root is 0.5. The rate must not be 0.
float EaseOut::ease(float t) const {
    return std::pow(t, 1.0f / rate_);
}

EaseCircleOut* EaseCircleOut::create(FiniteAction* action) {
    return autoreleased(new EaseCircleOut(action));
}

float EaseCircleOut::ease(float t) const {
    const float u = t - 1.0f;
    // At t = 0.5 this gives the root of 0.75, about 0.87. The max keeps a t below 0 from asking
    // for the root of a negative number.
    return std::sqrt(std::max(0.0f, 1.0f - u * u));
}

// ---- frame animation ----

Animate* Animate::create(const Animation& animation) {
    return autoreleased(new Animate(animation));
}

// Copying the animation copies bare frame pointers, so each frame is retained for the life of the
// action. Null frames are allowed and still take up their time: 8 entries at 0.1 last 0.8 seconds.
Animate::Animate(const Animation& animation)
    : FiniteAction(static_cast<double>(animation.delayPerFrame) * animation.frames.size()),
      animation_(animation) {
    for (auto* f : animation_.frames) {
        if (f) {
            f->retain();
        }
    }
}

Animate::~Animate() {
    for (auto* f : animation_.frames) {
        if (f) {
            f->release();
        }
    }
    if (original_) {
        original_->release();
    }
}

void Animate::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    shown_ = -1;
    // A second start lets go of the frame captured by the first before taking a new one.
    if (original_) {
        original_->release();
        original_ = nullptr;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && sprite->getSpriteFrame()) {
        original_ = sprite->getSpriteFrame();
        // The sprite may drop its frame once another is shown, so a reference is needed to be able
        // to restore it.
        original_->retain();
    }
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const int count = static_cast<int>(animation_.frames.size());
    if (!sprite || count == 0) {
        return;
    }
    // Of 4 frames, t = 0.6 picks index 2. At t = 1 the product is 4, one past the end, hence the
    // min.
    const int index = std::min(count - 1, static_cast<int>(t * static_cast<float>(count)));
    // A null frame leaves the previous picture on show, and an unchanged index does not set the
    // frame again.
    if (index != shown_ && animation_.frames[index]) {
        sprite->setSpriteFrame(animation_.frames[index]);
        shown_ = index;
    }
}

void Animate::stop() {
    // Restoring needs target_, so it is done ahead of the base stop, both at a normal end and when
    // the action is cut short.
    if (animation_.restoreOriginalFrame && original_) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) {
            sprite->setSpriteFrame(original_);
        }
    }
    FiniteAction::stop();
}

} // namespace engine
