#pragma once
#include "engine/scene/Node.hpp"

namespace engine {

// Draws its children only inside a rectangle of its own space (by default its content box).
// Nested clips intersect. The clip is the axis-aligned bounds of the rectangle in world space.
class ClipNode : public Node {
public:
    static ClipNode* create(Size size = {});
    // Sets the clipping rectangle in this node's space.
    void setClipRect(const Rect& rect) {
        clip_ = rect;
        hasClip_ = true;
    }
    Rect getClipRect() const;

    void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
               Color3 parentColor) override;

protected:
    ClipNode() = default;

private:
    Rect clip_;
    bool hasClip_ = false;
};

} // namespace engine
