#pragma once
#include "engine/base/Ref.hpp"

#include <cstddef>

namespace engine {

class Node;

// Something that changes a node over time. Actions are advanced by each frame's dt; a finished step
// hands its leftover time on, so chains of actions never drift from the clock.
class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    Node* getTarget() const { return target_; }
    bool isDone() const { return done_; }
    // Seconds the action lasts; infinite actions report a negative value.
    virtual double getDuration() const = 0;

    // Binds the action to its node and resets it (called by Node::runAction and by composites).
    virtual void startWithTarget(Node* target);
    // Ends the action early or after its last step; restores whatever the action must restore.
    virtual void stop();
    // Advances by dt seconds; returns the unused part of dt when the action has just finished, or a
    // negative value while it goes on.
    virtual double step(double dt) = 0;

protected:
    Action() = default;
    Node* target_ = nullptr;
    bool done_ = false;

private:
    int tag_ = kNoTag;
};

// An action with a known duration whose state is a function of its progress t in 0..1.
class FiniteAction : public Action {
public:
    double getDuration() const override { return duration_; }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    // Applies progress t (0 = start, 1 = end).
    virtual void update(float t) = 0;

protected:
    explicit FiniteAction(double duration) : duration_(duration > 0.0 ? duration : 0.0) {}
    double duration_;
    double elapsed_ = 0.0;
};

// Steps every node's running actions once per frame.
class ActionRunner {
public:
    // Registers a node that has at least one action.
    static void add(Node* node);
    // Advances all running, unpaused nodes' actions by dt.
    static void tick(double dt);
    // Number of nodes with actions (tests).
    static size_t nodeCount();
    // Stops every action and lets go of every node (shutdown: no later frame will do it).
    static void clear();
};

} // namespace engine
