#pragma once
#include "engine/scene/Node.hpp"

namespace engine {

// A solid rectangle over the node's content box; its colour and opacity are the node's own.
class ColorLayer : public Node {
public:
    // A layer of a colour (alpha becomes the node's opacity); the window's size when size is empty.
    static ColorLayer* create(Color4 color, Size size = {});

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3 color) override;

protected:
    ColorLayer() = default;
};

} // namespace engine
