/*
 * Routes touches, key releases and named events to scene nodes through one shared state. A press
 * walks the visible nodes front to back until a handler accepts it; that node then holds the claim
 * and gets the moves and the end or cancel, unless one of its parents intercepts a move and takes
 * the claim over. Key releases walk the same kind of list but include hidden nodes, while custom
 * events go through a registry. Handlers may change the tree, so nodes and callbacks are held by
 * reference before they are called.
 */
#include "engine/scene/EventDispatcher.hpp"

#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"

#include <memory>
#include <vector>

namespace engine {
namespace {

struct CustomListener {
    // A plain pointer that doesn't keep the node alive: its entries must be removed before the
    // node is destroyed.
    Node* node;
    std::string name;
    // Shared, so a dispatch can go on holding the function after its entry has left the registry.
    std::shared_ptr<std::function<void(void*)>> fn;
};

struct State {
    RefPtr<Node> claimer;
    // Held from the claim on, so the touch finishes with the handlers that accepted it even if the
    // node is given others.
    std::shared_ptr<TouchHandlers> claimerHandlers;
    std::vector<RefPtr<Node>> interceptors; // containers of the claimer that may take the touch over
    Touch touch;
    std::vector<CustomListener> custom;
};

State& state() {
    static State s;
    return s;
}

// Nodes of the running scene in draw order, skipping invisible subtrees.
void collect(Node* node, bool needVisible, std::vector<RefPtr<Node>>& out, bool (*wanted)(const Node*)) {
    if (needVisible && !node->isVisible()) {
        return;
    }
    const auto& kids = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by z order. Children below zero are drawn before their
    // parent, the rest after: z orders -1, 0 and 2 give -1, the parent, 0, 2.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) {
        collect(kids[i], needVisible, out, wanted);
    }
    if (wanted(node)) {
        out.emplace_back(node);
    }
    for (; i < kids.size(); ++i) {
        collect(kids[i], needVisible, out, wanted);
    }
}

std::vector<RefPtr<Node>> frontToBack(bool needVisible, bool (*wanted)(const Node*)) {
    std::vector<RefPtr<Node>> nodes;
    if (Scene* scene = Director::instance().getRunningScene()) {
        collect(scene, needVisible, nodes, wanted);
    }
    // Reversing the draw order puts the topmost node first. With no running scene the list is
    // empty and nobody is asked.
    return {nodes.rbegin(), nodes.rend()};
}

} // namespace

void EventDispatcher::touchBegan(Vec2 location) {
    auto& s = state();
    s.claimer = nullptr;
    s.claimerHandlers.reset();
    s.touch = {location, location, location};
    const auto listeners = frontToBack(true, [](const Node* n) { return n->hasTouchHandlers(); });
    for (const auto& node : listeners) {
        auto handlers = node->touchHandlers();
        // Checked again at each turn, since an earlier handler that declined the touch may have
        // stopped this node or taken its handlers away.
        if (!handlers || !node->isRunning() || !handlers->began) {
            continue;
        }
        if (handlers->began(s.touch)) {
            s.claimer = node;
            s.claimerHandlers = handlers;
            s.interceptors.clear();
            // Walks upwards, so in touchMoved the nearest container is asked before the outer
            // ones.
            for (Node* p = node->getParent(); p; p = p->getParent()) {
                if (p->touchHandlers() && p->touchHandlers()->intercept) {
                    s.interceptors.emplace_back(p);
                }
            }
            return;
        }
    }
}

void EventDispatcher::touchMoved(Vec2 location) {
    auto& s = state();
    if (!s.claimer) {
        return;
    }
    s.touch.previousLocation = s.touch.location;
    s.touch.location = location;
    for (const auto& container : s.interceptors) {
        auto h = container->touchHandlers();
        if (h && container->isRunning() && h->intercept(s.touch)) {
            auto old = s.claimerHandlers;
            RefPtr<Node> oldNode = s.claimer;
            // Must come before the clear below, because container refers to an element of that
            // vector.
            s.claimer = container;
            s.claimerHandlers = h;
            s.interceptors.clear();
            // The old claimer hears of its loss only after the new claim is in place. The
            // container then gets this same move through its own moved handler.
            if (old && old->cancelled && oldNode->isRunning()) {
                old->cancelled(s.touch);
            }
            break;
        }
    }
    auto handlers = s.claimerHandlers;
    if (s.claimer->isRunning() && handlers && handlers->moved) {
        handlers->moved(s.touch);
    }
}

void EventDispatcher::touchEnded(Vec2 location) {
    auto& s = state();
    if (!s.claimer) {
        return;
    }
    s.touch.previousLocation = s.touch.location;
    s.touch.location = location;
    // The claim is emptied before the handler runs, so hasClaimedTouch is already false inside it;
    // the local references keep node and handlers alive for the call.
    RefPtr<Node> node = std::move(s.claimer);
    auto handlers = std::move(s.claimerHandlers);
    s.claimer = nullptr;
    s.interceptors.clear();
    if (node->isRunning() && handlers && handlers->ended) {
        handlers->ended(s.touch);
    }
}

void EventDispatcher::touchCancelled() {
    auto& s = state();
    RefPtr<Node> node = std::move(s.claimer);
    auto handlers = std::move(s.claimerHandlers);
    s.claimer = nullptr;
    s.interceptors.clear();
    if (node && node->isRunning() && handlers && handlers->cancelled) {
        // The touch keeps its last known location, as a cancel brings none of its own.
        handlers->cancelled(s.touch);
    }
}

bool EventDispatcher::hasClaimedTouch() {
    return static_cast<bool>(state().claimer);
}

void EventDispatcher::keyReleased(Key key, int sdlKeyCode) {
    const auto listeners =
        frontToBack(false, [](const Node* n) { return static_cast<bool>(n->keyHandler()); });
    for (const auto& node : listeners) {
        auto handler = node->keyHandler(); // a copy: the handler may remove its own node
        if (handler && node->isRunning() && handler(key, sdlKeyCode)) {
            return; // consumed: the nodes behind never see it
        }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* data) {
    // Handlers may add or remove listeners, which would upset a loop over the registry itself, so
    // the matching ones are copied first.
    std::vector<std::pair<RefPtr<Node>, std::shared_ptr<std::function<void(void*)>>>> targets;
    for (const auto& l : state().custom) {
        if (l.node && l.name == name && l.node->isRunning()) {
            targets.emplace_back(l.node, l.fn);
        }
    }
    for (auto& [node, fn] : targets) {
        // An earlier target may have stopped this node since the list was made.
        if (node->isRunning()) {
            (*fn)(data);
        }
    }
}

void EventDispatcher::addCustomListener(Node* node, const std::string& name, std::function<void(void*)> fn) {
    state().custom.push_back({node, name, std::make_shared<std::function<void(void*)>>(std::move(fn))});
}

void EventDispatcher::removeCustomListeners(Node* node) {
    std::erase_if(state().custom, [node](const CustomListener& l) { return l.node == node; });
}

void EventDispatcher::reset() {
    // Drops the claim without calling cancelled; custom listeners stay registered.
    state().interceptors.clear();
    state().claimer = nullptr;
    state().claimerHandlers.reset();
}

} // namespace engine
