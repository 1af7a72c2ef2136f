#pragma once
#include "engine/scene/ClipNode.hpp"

#include <functional>

namespace engine {

class ColorLayer;

// A horizontally scrolling view: an inner container wider than the view is dragged and flung with
// the mouse or a finger, clipped to the view's size. A drag that starts on a button inside the list
// still scrolls once it has moved a few units; the button's press is then cancelled.
class ScrollView : public ClipNode {
public:
    enum class Event { Scrolling = 0, ScrolledToLeft, ScrolledToRight, BouncedLeft, BouncedRight, Ended };

    // A view of a size; its container starts with the same size.
    static ScrollView* create(Size viewSize);

    // The node that holds the list; its width is the scrollable width.
    Node* getContainer() const { return container_; }
    // Sets the container's size (only the width matters for scrolling).
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    // With bounce, the list may be pulled past its ends and springs back.
    void setBounceEnabled(bool on) { bounce_ = on; }
    void setScrollBarEnabled(bool on);
    // How far the list is scrolled: 0 at the left end, 100 at the right end (0 when nothing to scroll).
    float getScrolledPercentHorizontal() const;
    // Jumps to the left end.
    void scrollToLeft();
    // Jumps to a scrolled percentage.
    void jumpToPercentHorizontal(float percent);
    // Scrolls the least that brings a node inside the list wholly into view (the keyboard focus
    // moving along the list).
    void scrollToShow(const Node* node);
    // Called on every movement of the container, with the kind of movement.
    void setScrollHandler(std::function<void(ScrollView*, Event)> handler) { handler_ = std::move(handler); }

    void update(float dt) override;
    void onEnter() override;

protected:
    ScrollView() = default;

private:
    float minX() const;
    void moveTo(float x, Event event);
    void updateBar();
    Node* container_ = nullptr;
    ColorLayer* bar_ = nullptr;
    std::function<void(ScrollView*, Event)> handler_;
    bool bounce_ = false;
    bool dragging_ = false;
    float velocity_ = 0.0f; // units per second, while flinging
    float lastMoveX_ = 0.0f;
    double lastMoveTime_ = 0.0;
};

} // namespace engine
