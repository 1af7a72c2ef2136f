#pragma once
#include "engine/scene/Node.hpp"

#include <cstdint>

namespace engine {

// The root of a screen: a node the size of the window, placed by the Director's scene stack.
class Scene : public Node {
public:
    // A new scene the size of the window.
    static Scene* create();
    // A new scene holding one node: the usual screen, a layer in its own scene.
    static Scene* createWith(Node* content);
    // A scene is the size of the window.
    void layoutForSize(Size win) override;
    ~Scene() override;
    // Number of scenes freed so far: it grows when a screen that left is gone.
    static uint64_t freedCount();

protected:
    Scene();
};

} // namespace engine
