/*
 * Scrolls a container sideways inside a clipping view, by finger, fling or direct jump. The touch
 * handlers move the container and measure the finger's speed; once the drag ends, update() spends
 * that speed as a fling or springs a pulled list back. Both go through moveTo(), which also
 * refreshes the bar and reports the event. The container's x runs from 0 at the list's left end
 * down to minX() at its right end, and with bounce on it may pass either for a while.
 */
#include "engine/scene/ScrollView.hpp"

#include "engine/base/Clock.hpp"
#include "engine/scene/ColorLayer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kStealDistance = 10.0f; // units a drag must move before the list takes the touch
constexpr float kFriction = 4.0f;       // per second: how fast a fling slows down
constexpr float kSpring = 12.0f;        // per second: how fast a pulled list returns
constexpr float kPullResistance = 0.5f; // a pulled list follows the finger at half speed

} // namespace

ScrollView* ScrollView::create(Size viewSize) {
    auto* v = new ScrollView();
    v->setContentSize(viewSize);
    v->container_ = Node::create();
    v->container_->setAnchorPoint({0, 0});
    v->container_->setContentSize(viewSize);
    v->addChild(v->container_);
    // The handlers belong to the view, so they hold it by plain pointer; a counted reference would
    // keep the view alive for good.
    v->setTouchHandlers({
        .began =
            [v](const Touch& t) {
                const Vec2 local = v->convertToNodeSpace(t.location);
                const Size s = v->getContentSize();
                if (local.x < 0 || local.y < 0 || local.x > s.width || local.y > s.height) {
                    return false;
                }
                v->dragging_ = true;
                v->velocity_ = 0.0f;
                v->lastMoveX_ = t.location.x;
                v->lastMoveTime_ = Clock::monotonicSeconds();
                return true;
            },
        .moved =
            [v](const Touch& t) {
                if (!v->dragging_) { // taken over from a button: start from where the touch began
                    v->dragging_ = true;
                    v->lastMoveX_ = t.startLocation.x;
                    v->lastMoveTime_ = Clock::monotonicSeconds();
                }
                float dx = t.location.x - t.previousLocation.x;
                const float x = v->container_->getPositionX();
                // At x = 0 a move of 10 to the right passes the end: without bounce it is cut to
                // 0, with bounce it becomes 5.
                if (x + dx > 0.0f || x + dx < v->minX()) {
                    if (!v->bounce_) {
                        dx = std::clamp(x + dx, v->minX(), 0.0f) - x;
                    } else {
                        dx *= kPullResistance;
                    }
                }
                const double now = Clock::monotonicSeconds();
                const double dt = now - v->lastMoveTime_;
                // Moves that come almost at once keep the last speed, as dividing by a tiny dt
                // would blow it up; their distance counts in the next measurement.
                if (dt > 1e-4) {
                    v->velocity_ = static_cast<float>((t.location.x - v->lastMoveX_) / dt);
                    v->lastMoveX_ = t.location.x;
                    v->lastMoveTime_ = now;
                }
                v->moveTo(x + dx, Event::Scrolling);
            },
        .ended = [v](const Touch&) { v->dragging_ = false; },
        .cancelled = [v](const Touch&) { v->dragging_ = false; },
        .intercept =
            [](const Touch& t) { return std::fabs(t.location.x - t.startLocation.x) > kStealDistance; },
    });
    return autoreleased(v);
}

void ScrollView::onEnter() {
    ClipNode::onEnter();
    scheduleUpdate();
}

void ScrollView::setInnerContainerSize(Size size) {
    container_->setContentSize({std::max(size.width, getContentSize().width), size.height});
    moveTo(std::clamp(container_->getPositionX(), minX(), 0.0f), Event::Scrolling);
}

Size ScrollView::getInnerContainerSize() const {
    return container_->getContentSize();
}

// View 300 and container 800 give -500; a container narrower than the view gives 0, so nothing
// scrolls.
float ScrollView::minX() const {
    return std::min(0.0f, getContentSize().width - container_->getContentSize().width);
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float range = -minX();
    // Range 500 and x -125 give 25; a list that fits gives 0 without dividing by zero, and the
    // clamp hides pulls past the ends.
    return range <= 0.0f ? 0.0f : std::clamp(-container_->getPositionX() / range * 100.0f, 0.0f, 100.0f);
}

void ScrollView::scrollToLeft() {
    velocity_ = 0.0f;
    moveTo(0.0f, Event::ScrolledToLeft);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    velocity_ = 0.0f;
    moveTo(minX() * std::clamp(percent, 0.0f, 100.0f) / 100.0f, Event::Scrolling);
}

void ScrollView::scrollToShow(const Node* node) {
    // The node's box in the view's own space; the margin keeps a little of its neighbours in sight.
    constexpr float kMargin = 15.0f;
    const Rect world = node->getWorldBoundingBox();
    const Vec2 left = convertToNodeSpace(world.origin);
    const Vec2 right = convertToNodeSpace({world.maxX(), world.origin.y});
    const float view = getContentSize().width;
    float x = container_->getPositionX();
    // With a view of 300 and the right edge at 340, the list moves 340 + 15 - 300 = 55 to the
    // left.
    if (right.x + kMargin > view) {
        x -= right.x + kMargin - view;
    }
    if (left.x - kMargin < 0.0f) {
        x += kMargin - left.x;
    }
    velocity_ = 0.0f;
    moveTo(std::clamp(x, minX(), 0.0f), Event::Scrolling);
}

void ScrollView::setScrollBarEnabled(bool on) {
    if (on && !bar_) {
        bar_ = ColorLayer::create({255, 255, 255, 140}, {40, 6});
        // A child of the view, not of the container, so it stays put while the list moves beneath
        // it.
        addChild(bar_, 1);
        updateBar();
    } else if (!on && bar_) {
        bar_->removeFromParent();
        bar_ = nullptr;
    }
}

void ScrollView::updateBar() {
    if (!bar_) {
        return;
    }
    const float view = getContentSize().width, inner = container_->getContentSize().width;
    // View 300 and container 800 give 300 * 300 / 800 = 112.5; at 25 percent the bar then starts
    // at 187.5 * 0.25 = 46.875.
    const float w = std::max(20.0f, view * view / std::max(inner, view));
    bar_->setContentSize({w, 6});
    bar_->setPosition((view - w) * getScrolledPercentHorizontal() / 100.0f, 2);
    bar_->setVisible(inner > view);
}

void ScrollView::moveTo(float x, Event event) {
    // No change means no event, so a handler that asks for the current position again does not
    // loop.
    if (x == container_->getPositionX()) {
        return;
    }
    container_->setPositionX(x);
    updateBar();
    if (handler_) {
        handler_(this, event);
    }
}

void ScrollView::update(float dt) {
    if (dragging_) {
        return;
    }
    const float x = container_->getPositionX();
    const float lo = minX();
    if (x > 0.0f || x < lo) {
        // Spring back into range.
        const float target = x > 0.0f ? 0.0f : lo;
        // The exponential makes the pace independent of the frame rate: a pull of 40 is 40 *
        // exp(-0.2), about 32.7, after 1/60 s. It never quite arrives, so the last half unit is
        // snapped.
        float next = target + (x - target) * std::exp(-kSpring * dt);
        if (std::fabs(next - target) < 0.5f) {
            next = target;
        }
        velocity_ = 0.0f;
        moveTo(next, next == target ? (target == 0.0f ? Event::BouncedLeft : Event::BouncedRight)
                                    : Event::Scrolling);
        return;
    }
    if (std::fabs(velocity_) < 5.0f) {
        velocity_ = 0.0f;
        return;
    }
    float next = x + velocity_ * dt;
    velocity_ *= std::exp(-kFriction * dt);
    // With bounce the fling may run past the end; the next update springs it back and drops the
    // speed.
    if (next > 0.0f || next < lo) {
        if (!bounce_) {
            next = std::clamp(next, lo, 0.0f);
            velocity_ = 0.0f;
        }
    }
    moveTo(next, next == 0.0f ? Event::ScrolledToLeft
                 : next == lo ? Event::ScrolledToRight
                              : Event::Scrolling);
}

} // namespace engine
