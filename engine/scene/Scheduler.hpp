#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Node;

// Per-frame updates and timed callbacks of nodes. Only nodes that are running and not paused are
// served; a node's entries go away when it is cleaned up or destroyed.
class Scheduler {
public:
    // Calls node->update(dt) every frame, in the order nodes were scheduled.
    static void scheduleUpdate(Node* node);
    static void unscheduleUpdate(Node* node);
    // A keyed callback: first call after delay, then every interval (0 = every frame), repeat + 1
    // calls in all (Node::kRepeatForever = no end). Replaces an entry with the same node and key.
    static void schedule(Node* node, const std::string& key, std::function<void(float)> fn, double interval,
                         unsigned repeat, double delay);
    static void unschedule(Node* node, const std::string& key);
    static bool isScheduled(const Node* node, const std::string& key);
    // Removes every entry of a node, updates included.
    static void unscheduleAll(Node* node);
    // Advances time by dt seconds: updates first, then timers. Late timers carry their lateness, so a
    // repeating timer never drifts.
    static void tick(double dt);
    // Seconds of game time until something here has work: 0 when a node updates every frame or an
    // every-frame timer runs, else the time to the next timer of a running node; a large number
    // when nothing is scheduled. Lets the loop sleep instead of spinning.
    static double secondsUntilNextWork();
    // Timed callbacks called since start-up (every-frame ones not counted): a fired timer may
    // change the screen, so the frame after it is drawn.
    static uint64_t timedCallCount();
    // Number of live entries (tests).
    static size_t entryCount();
};

} // namespace engine
