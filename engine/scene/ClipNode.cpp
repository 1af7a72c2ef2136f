/*
 * Limits a node's subtree to a rectangle when drawing: the rectangle is turned into world space,
 * the subtree is skipped when none of it can be seen, and otherwise the clip is pushed around the
 * normal visit.
 */
#include "engine/scene/ClipNode.hpp"

#include "engine/drawing/Renderer.hpp"

namespace engine {

ClipNode* ClipNode::create(Size size) {
    auto* n = new ClipNode();
    n->setContentSize(size);
    return autoreleased(n);
}

Rect ClipNode::getClipRect() const {
    return hasClip_ ? clip_ : Rect(0, 0, getContentSize().width, getContentSize().height);
}

void ClipNode::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                     Color3 parentColor) {
    if (!isVisible()) {
        return;
    }
    const Affine world = parentTransform * nodeToParentTransform();
    const Rect clip = world.applyToRect(getClipRect());
    if (!renderer.visibleWorldRect().intersects(clip)) {
        return;
    }
    renderer.pushClip(clip);
    // Takes the parent's transform, not world, which serves just for the clip.
    Node::visit(renderer, parentTransform, parentOpacity, parentColor);
    renderer.popClip();
}

} // namespace engine
