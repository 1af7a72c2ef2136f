#pragma once
#include "engine/scene/Node.hpp"

#include <functional>
#include <string>

namespace engine {

// Delivers touches, key releases and named custom events to the nodes of the running scene.
class EventDispatcher {
public:
    // A touch begins at a point (design units); listeners are asked front to back until one claims it.
    static void touchBegan(Vec2 location);
    // The claimed touch moves.
    static void touchMoved(Vec2 location);
    // The claimed touch ends.
    static void touchEnded(Vec2 location);
    // The claimed touch is taken away (e.g. the window lost focus).
    static void touchCancelled();
    // True while a touch is claimed.
    static bool hasClaimedTouch();
    // A key was released: running key listeners get it front to back until one consumes it.
    static void keyReleased(Key key, int sdlKeyCode);
    // Sends a custom event to every running listener of that name.
    static void dispatchCustomEvent(const std::string& name, void* data = nullptr);

    // Registry of custom listeners (used by Node).
    static void addCustomListener(Node* node, const std::string& name, std::function<void(void*)> fn);
    static void removeCustomListeners(Node* node);
    // Forgets the claimed touch (scene changes).
    static void reset();
};

} // namespace engine
