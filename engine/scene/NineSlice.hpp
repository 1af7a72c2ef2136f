#pragma once
#include "engine/scene/Node.hpp"

#include <string_view>

namespace engine {

class SpriteFrame;

// A picture stretched to any size by its nine parts: the corners keep their size, the edges
// stretch along one axis and the centre along both.
class NineSlice : public Node {
public:
    // Insets of the fixed border, in pixels of the picture.
    struct Insets {
        float left, right, top, bottom; // negative = a third of the picture
    };
    static constexpr Insets kThirds{-1, -1, -1, -1};
    // A stretchable picture of a frame or file name at a size (the picture's own size when empty).
    static NineSlice* create(std::string_view name, Size size = {}, Insets insets = kThirds);
    ~NineSlice() override;

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3 color) override;

protected:
    NineSlice() { setAnchorPoint({0.5f, 0.5f}); }

private:
    SpriteFrame* frame_ = nullptr;
    Insets insets_;
};

} // namespace engine
