#include "engine/scene/Action.hpp"

#include "engine/scene/Node.hpp"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Progress within this much of the end counts as the end, so sums of frame steps that equal a
// duration on paper (222 × 1/60 = 3.7) finish in that frame despite rounding.
constexpr double kEpsilon = 1e-7;

struct RunnerState {
    std::vector<Node*> nodes; // each retained while listed
    std::vector<Node*> scratch;
    std::vector<Action*> actionScratch;
};

RunnerState& runner() {
    static RunnerState s;
    return s;
}

} // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
}

void Action::stop() {
    done_ = true;
}

void FiniteAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

double FiniteAction::step(double dt) {
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kEpsilon) {
        update(1.0f);
        done_ = true;
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return -1.0;
}

void ActionRunner::add(Node* node) {
    auto& nodes = runner().nodes;
    if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) {
        node->retain();
        nodes.push_back(node);
    }
}

void ActionRunner::tick(double dt) {
    auto& s = runner();
    // Work on a stable view: nodes and actions added during this tick start on the next one.
    s.scratch.assign(s.nodes.begin(), s.nodes.end());
    for (Node* node : s.scratch) {
        if (!node->isRunning() || node->isPaused()) {
            continue;
        }
        auto& actions = node->actionsForRunner();
        s.actionScratch.assign(actions.begin(), actions.end());
        for (Action* action : s.actionScratch) {
            // An earlier action of this frame may have stopped this one or the whole node.
            if (action->isDone() || action->getTarget() != node || !node->isRunning()) {
                continue;
            }
            if (action->step(dt) >= 0.0 && action->getTarget() == node) {
                node->stopAction(action);
            }
        }
    }
    // Forget nodes that have no action left.
    auto& nodes = s.nodes;
    size_t kept = 0;
    for (Node* node : nodes) {
        if (node->actionsForRunner().empty()) {
            node->autorelease();
        } else {
            nodes[kept++] = node;
        }
    }
    nodes.resize(kept);
}

size_t ActionRunner::nodeCount() {
    return runner().nodes.size();
}

void ActionRunner::clear() {
    std::vector<Node*> nodes;
    nodes.swap(runner().nodes);
    for (Node* node : nodes) {
        node->stopAllActions();
        node->release();
    }
}

} // namespace engine
