/*
 * Keeps a tree of nodes and passes lifecycle, layout, transforms, opacity, colour and drawing down
 * it. A parent holds one reference to each child and keeps children_ sorted by z, which both
 * drawing order and lookups follow. addChild enters a child at once when the parent runs;
 * otherwise the child waits for the parent's onEnter. Removed children and stopped actions get a
 * deferred release, so they can be taken out from within their own calls. Timers and custom events
 * are passed on to Scheduler and EventDispatcher, and the destructor withdraws the node from both.
 */
#include "engine/scene/Node.hpp"

#include "engine/scene/Action.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Scheduler.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Node* Node::create() {
    return autoreleased(new Node());
}

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        // A child that someone else still holds outlives this node and must not point back to it.
        child->parent_ = nullptr;
        child->release();
    }
    for (Action* action : actions_) {
        action->stop();
        action->release();
    }
    Scheduler::unscheduleAll(this);
    if (hasCustomListeners_) {
        EventDispatcher::removeCustomListeners(this);
    }
}

// ---- tree ----

void Node::insertChild(Node* child, int z) {
    child->z_ = z;
    // After every child with z <= the new one: equal z keeps insertion order.
    auto it = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int value, const Node* n) { return value < n->z_; });
    // The search relies on the list being sorted already. Adding a z of 0 to children with 0, 0
    // and 1 puts the new one third.
    children_.insert(it, child);
}

void Node::addChild(Node* child, int z, int tag) {
    // A child that has a parent is left where it is; to move it, remove it from the old parent
    // first.
    if (!child || child->parent_) {
        return;
    }
    child->retain();
    child->parent_ = this;
    if (tag != kNoTag) {
        child->tag_ = tag;
    }
    insertChild(child, z);
    // Last, so that the child's onEnter already finds its parent and its place among the siblings.
    if (running_) {
        child->onEnter();
    }
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (child) {
        child->setName(name);
    }
    addChild(child, z, kNoTag);
}

// The child must be in children_, because the result of find goes to erase unchecked; the callers
// make sure of it. onExit and cleanup run while the child still has its parent.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->running_) {
        child->onExit();
    }
    // Without cleanup the subtree keeps its actions and timers, which suits a child that will be
    // added again.
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    children_.erase(std::find(children_.begin(), children_.end(), child));
    // Deferred: the child may be in the middle of one of its own calls.
    child->autorelease();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) {
        detachChild(child, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // The list is read anew each time round, so a child added by an onExit is removed as well.
    while (!children_.empty()) {
        detachChild(children_.back(), cleanup);
    }
}

// Looks at direct children only; when several share the tag, the first in z order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_) {
        if (c->tag_ == tag) {
            return c;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (Node* c : children_) {
        if (c->name_ == name) {
            return c;
        }
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        return;
    }
    // Only the place in the list changes: the child neither exits nor enters and keeps its
    // reference. Even with the same z it moves behind its equals, and so is drawn after them.
    children_.erase(it);
    insertChild(child, z);
}

void Node::setLocalZOrder(int z) {
    // A node with a parent must go through it, or the parent's list would lose its order.
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        z_ = z;
    }
}

// ---- geometry ----

Affine Node::nodeToParentTransform() const {
    const float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Clockwise rotation in a y-up space: x' = x cos + y sin, y' = -x sin + y cos.
    Affine m{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, position_.x, position_.y};
    // Shifts the origin so that the anchor point lands on position_. A node of 100 by 50 with a
    // middle anchor at (200, 100), not turned or scaled, gets its corner at (150, 75).
    const Vec2 anchorPx{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    m.tx -= m.a * anchorPx.x + m.c * anchorPx.y;
    m.ty -= m.b * anchorPx.x + m.d * anchorPx.y;
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // Each parent is multiplied on the left, so a point passes through the innermost transform
        // first.
        m = p->nodeToParentTransform() * m;
    }
    return m;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::getBoundingBox() const {
    // The upright box around the node's own content, in the parent's space; children reaching
    // beyond it do not count.
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// ---- appearance ----

uint8_t Node::getDisplayedOpacity() const {
    // Follows the same rule as visit: a parent that does not cascade cuts off itself and all above
    // it. Each step rounds down, so 128 under a parent of 128 gives 64.
    unsigned value = opacity_;
    for (const Node* p = parent_; p; p = p->parent_) {
        if (!p->cascadeOpacity_) {
            break;
        }
        value = value * p->opacity_ / 255u;
    }
    return static_cast<uint8_t>(value);
}

Color3 Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255u, g = g * p->color_.g / 255u, b = b * p->color_.b / 255u;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// ---- lifecycle ----

void Node::onEnter() {
    // Set before the walk, so that a child added meanwhile is entered by addChild. The running_
    // test below then keeps a child from entering twice.
    running_ = true;
    // Children may be added or removed by a child's onEnter: walk a copy.
    const std::vector<Node*> kids = children_;
    for (Node* c : kids) {
        if (c->parent_ == this && !c->running_) {
            c->onEnter();
        }
    }
}

void Node::layoutForSize(Size) {}

void Node::layoutTree(Size win) {
    // The node goes first, so its children can lay themselves out by its new state, and children
    // it adds here are in the copy.
    layoutForSize(win);
    // A layout may add or remove children: walk a copy, and only those still here.
    const std::vector<Node*> kids = children_;
    for (Node* c : kids) {
        if (c->parent_ == this) {
            c->layoutTree(win);
        }
    }
}

void Node::onExit() {
    const std::vector<Node*> kids = children_;
    for (Node* c : kids) {
        if (c->parent_ == this && c->running_) {
            c->onExit();
        }
    }
    // Cleared last: the children exit while this node still counts as running, the reverse of
    // onEnter.
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    Scheduler::unscheduleAll(this);
    // Listeners stay: they are only asked while the node runs, and a re-added node keeps working.
    for (Node* c : children_) {
        c->cleanup();
    }
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) {
        n = n->parent_;
    }
    // The topmost node need not be a Scene; in a detached branch the result is null.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) {
        return nullptr;
    }
    action->retain();
    // In the list before it starts, so that stopAction can already find it during startWithTarget.
    actions_.push_back(action);
    action->startWithTarget(this);
    ActionRunner::add(this);
    return action;
}

void Node::stopAction(Action* action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) {
        return;
    }
    // Out of the list before stop, so a nested stopAction for the same action finds nothing and
    // cannot release it twice.
    actions_.erase(it);
    action->stop();
    // Deferred: the action may be the one running right now.
    action->autorelease();
}

void Node::finishActions() {
    // Stopped actions are released at the end of the frame, so the copy stays valid.
    const std::vector<Action*> running = actions_;
    for (Action* action : running) {
        // An earlier action in this loop may have stopped this one, which the target test notices.
        // Actions with a negative duration are left running.
        if (action->isDone() || action->getTarget() != this || action->getDuration() < 0.0) {
            continue;
        }
        // Steps past the end, and takes a result of zero or more as finished. The target is asked
        // again because the step itself may have stopped the action.
        if (action->step(action->getDuration() + 1.0) >= 0.0 && action->getTarget() == this) {
            stopAction(action);
        }
    }
}

void Node::stopAllActions() {
    while (!actions_.empty()) {
        stopAction(actions_.back());
    }
}

void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) {
        stopAction(a);
    }
}

Action* Node::getActionByTag(int tag) const {
    // The action started first wins, so stopActionByTag stops one action even when several share
    // the tag.
    for (Action* a : actions_) {
        if (a->getTag() == tag) {
            return a;
        }
    }
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return actions_.size();
}

// ---- timers ----

void Node::scheduleUpdate() {
    Scheduler::scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Scheduler::unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    Scheduler::schedule(this, key, std::move(fn), 0.0, 0, delay);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key, unsigned repeat,
                    float delay) {
    Scheduler::schedule(this, key, std::move(fn), interval, repeat, delay);
}

void Node::unschedule(const std::string& key) {
    Scheduler::unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    Scheduler::unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Scheduler::isScheduled(this, key);
}

void Node::pause() {
    // Sets this node's flag only; the children's flags, the actions and the timers stay as they
    // are.
    paused_ = true;
}

void Node::resume() {
    paused_ = false;
}

// ---- input ----

void Node::setTouchHandlers(TouchHandlers handlers) {
    // The whole set is replaced; a handler left empty in the new one does not fall back to the
    // old.
    touchHandlers_ = std::make_shared<TouchHandlers>(std::move(handlers));
}

void Node::clearTouchHandlers() {
    touchHandlers_.reset();
}

void Node::setKeyHandler(std::function<bool(Key, int)> handler) {
    keyHandler_ = std::move(handler);
}

void Node::setBackKeyHandler(std::function<void()> onBack) {
    // Uses the node's single key handler, so this and setKeyHandler replace each other. Keys other
    // than Back are reported as not handled.
    setKeyHandler([onBack = std::move(onBack)](Key key, int) {
        if (key != Key::Back) {
            return false;
        }
        onBack();
        return true;
    });
}

void Node::addCustomEventListener(const std::string& name, std::function<void(void*)> fn) {
    hasCustomListeners_ = true;
    EventDispatcher::addCustomListener(this, name, std::move(fn));
}

void Node::removeCustomEventListeners() {
    if (hasCustomListeners_) {
        EventDispatcher::removeCustomListeners(this);
        hasCustomListeners_ = false;
    }
}

// ---- drawing ----

void Node::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                 Color3 parentColor) {
    // Returning here hides the whole subtree, whatever the children's own flags say.
    if (!visible_) {
        return;
    }
    const Affine world = parentTransform * nodeToParentTransform();
    const uint8_t opacity = static_cast<uint8_t>(unsigned(opacity_) * parentOpacity / 255u);
    const Color3 color{static_cast<uint8_t>(unsigned(color_.r) * parentColor.r / 255u),
                       static_cast<uint8_t>(unsigned(color_.g) * parentColor.g / 255u),
                       static_cast<uint8_t>(unsigned(color_.b) * parentColor.b / 255u)};
    // Without cascading the children start afresh from full opacity and white, which leave their
    // own values unchanged.
    const uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
    const Color3 childColor = cascadeColor_ ? color : Color3::white();
    size_t i = 0;
    // Sorted order lets one index serve both loops: children with z -1, 0 and 2 are drawn as -1,
    // then this node, then 0 and 2.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) {
        children_[i]->visit(renderer, world, childOpacity, childColor);
    }
    draw(renderer, world, opacity, color);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, world, childOpacity, childColor);
    }
}

void Node::draw(Renderer&, const Affine&, uint8_t, Color3) {}

} // namespace engine
