/*
 * Keeps one process-wide list of nodes to update and one of timers, both served by tick(). Entries
 * hold plain node pointers, so a node's entries must be gone before it is freed. Removal nulls the
 * node pointer; dead slots are erased at once outside a tick, and at its end otherwise, so
 * callbacks can change the lists while they are walked by index.
 */
#include "engine/scene/Scheduler.hpp"

#include "engine/scene/Node.hpp"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Absorbs rounding: a timer left with a hair above zero seconds fires now instead of a tick later.
constexpr double kEpsilon = 1e-7;

struct Timer {
    Node* node = nullptr; // nullptr once removed
    std::string key;
    std::function<void(float)> fn;
    double interval = 0.0;
    unsigned repeatsLeft = 0; // calls left after the next one; kRepeatForever = unlimited
    double untilNext = 0.0;   // seconds until the next call
};

struct State {
    std::vector<Node*> updates; // nullptr marks a removed slot
    std::vector<Timer> timers;
    bool ticking = false;
    uint64_t timedCalls = 0;
};

State& state() {
    static State s;
    return s;
}

bool isActive(const Node* node) {
    return node && node->isRunning() && !node->isPaused();
}

// Shifts the slots behind a removed one, so it must not run while tick() walks the lists.
void compact() {
    auto& s = state();
    std::erase(s.updates, nullptr);
    std::erase_if(s.timers, [](const Timer& t) { return t.node == nullptr; });
}

} // namespace

void Scheduler::scheduleUpdate(Node* node) {
    auto& u = state().updates;
    // A node already listed keeps its place and is updated once per tick, however often it asks.
    if (std::find(u.begin(), u.end(), node) == u.end()) {
        u.push_back(node);
    }
}

void Scheduler::unscheduleUpdate(Node* node) {
    for (auto& n : state().updates) {
        if (n == node) {
            n = nullptr;
        }
    }
    if (!state().ticking) {
        compact();
    }
}

void Scheduler::schedule(Node* node, const std::string& key, std::function<void(float)> fn, double interval,
                         unsigned repeat, double delay) {
    unschedule(node, key);
    Timer t;
    t.node = node;
    t.key = key;
    t.fn = std::move(fn);
    t.interval = std::max(0.0, interval);
    t.repeatsLeft = repeat;
    // Without a delay the first call waits one interval: interval 2 gives calls at 2, 4, 6; with
    // delay 0.5 they come at 0.5, 2.5, 4.5.
    t.untilNext = delay > 0.0 ? delay : t.interval;
    state().timers.push_back(std::move(t));
}

void Scheduler::unschedule(Node* node, const std::string& key) {
    for (auto& t : state().timers) {
        if (t.node == node && t.key == key) {
            t.node = nullptr;
        }
    }
    if (!state().ticking) {
        compact();
    }
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) {
    return std::any_of(state().timers.begin(), state().timers.end(),
                       [&](const Timer& t) { return t.node == node && t.key == key; });
}

void Scheduler::unscheduleAll(Node* node) {
    for (auto& n : state().updates) {
        if (n == node) {
            n = nullptr;
        }
    }
    for (auto& t : state().timers) {
        if (t.node == node) {
            t.node = nullptr;
        }
    }
    if (!state().ticking) {
        compact();
    }
}

double Scheduler::secondsUntilNextWork() {
    const auto& s = state();
    constexpr double kNothing = 1e9;
    if (std::any_of(s.updates.begin(), s.updates.end(), isActive)) {
        return 0.0;
    }
    double next = kNothing;
    for (const Timer& t : s.timers) {
        // Timers of paused or stopped nodes are skipped, since tick() does not count them down
        // either.
        if (isActive(t.node)) {
            next = std::min(next, std::max(0.0, t.untilNext));
        }
    }
    return next;
}

uint64_t Scheduler::timedCallCount() {
    return state().timedCalls;
}

void Scheduler::tick(double dt) {
    auto& s = state();
    s.ticking = true;
    // Entries added during this tick wait for the next one.
    const size_t updateCount = s.updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        Node* node = s.updates[i];
        if (isActive(node)) {
            // update() may drop the last other reference to its node; this one keeps it alive
            // until the call returns.
            RefPtr<Node> keep(node);
            node->update(static_cast<float>(dt));
        }
    }
    const size_t timerCount = s.timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (!isActive(s.timers[i].node)) {
            continue;
        }
        // Interval 1 with 1 s left and a tick of 2.5 s: -1.5 fires, -0.5 fires, 0.5 waits, so two
        // calls are made and the remainder is kept.
        s.timers[i].untilNext -= dt;
        // An every-frame timer fires once per tick; others as often as their interval has passed.
        while (s.timers[i].node && s.timers[i].untilNext <= kEpsilon && isActive(s.timers[i].node)) {
            Timer& t = s.timers[i];
            const bool last = t.repeatsLeft == 0;
            // A repeat of 2 gives three calls: the count goes 2, 1, 0, and the call that finds 0
            // is the last.
            if (!last && t.repeatsLeft != Node::kRepeatForever) {
                --t.repeatsLeft;
            }
            const float elapsed = static_cast<float>(t.interval > 0.0 ? t.interval : dt);
            auto fn = t.fn; // the callback may replace or remove its own entry
            RefPtr<Node> keep(t.node);
            if (last) {
                // Cleared before the call, so the callback sees its key as unscheduled and can
                // schedule it again.
                t.node = nullptr;
            } else {
                t.untilNext += t.interval;
            }
            if (t.interval > 0.0 || t.repeatsLeft != Node::kRepeatForever || last) {
                ++s.timedCalls;
            }
            // The callback may grow the timer list and move its storage, so t must not be used
            // after this; the entry is read by index again.
            fn(elapsed);
            if (last || s.timers[i].interval <= 0.0) {
                if (s.timers[i].node && s.timers[i].untilNext <= kEpsilon) {
                    s.timers[i].untilNext = 0.0; // every-frame timers do not pile up
                }
                break;
            }
        }
    }
    s.ticking = false;
    compact();
}

size_t Scheduler::entryCount() {
    auto& s = state();
    return static_cast<size_t>(std::count_if(s.updates.begin(), s.updates.end(), [](Node* n) { return n; })) +
           static_cast<size_t>(
               std::count_if(s.timers.begin(), s.timers.end(), [](const Timer& t) { return t.node; }));
}

} // namespace engine
