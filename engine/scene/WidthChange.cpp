/*
 * Lays a layer's direct children out again when its width changes, moving or stretching each one
 * according to its hold. The function-based overload does the work; the list-based one wraps its
 * pairs in a lambda and calls it.
 */
#include "engine/scene/WidthChange.hpp"

#include "engine/scene/ColorLayer.hpp"

namespace engine {

float followWidth(Node* layer, float width, const std::function<Hold(const Node*)>& holdOf) {
    const Size old = layer->getContentSize();
    // Going from 480 to 568 gives 44: a centred child moves by 44, one held to the right edge by
    // 88.
    const float dx = (width - old.width) / 2;
    layer->setContentSize({width, old.height});
    for (Node* child : layer->getChildren()) {
        Hold hold = holdOf(child);
        // Compares with the width saved before the layer was resized; position, anchor and width
        // must match exactly.
        const bool coversWindow = child->getPositionX() == 0.0f && child->getAnchorPoint().x == 0.0f &&
                                  child->getContentSize().width == old.width;
        if (hold == Hold::Auto) {
            hold = !coversWindow                      ? Hold::Centre
                   : dynamic_cast<ColorLayer*>(child) ? Hold::FullWidth
                                                      : Hold::LeftEdge;
        }
        switch (hold) {
        case Hold::Auto:
        case Hold::Centre:
            child->setPositionX(child->getPositionX() + dx);
            break;
        case Hold::RightEdge:
            child->setPositionX(child->getPositionX() + 2 * dx);
            break;
        case Hold::FullWidth:
            child->setContentSize({width, child->getContentSize().height});
            break;
        case Hold::LeftEdge:
            break;
        }
    }
    return dx;
}

// The first pair naming a child wins, and a child not listed is held Auto.
float followWidth(Node* layer, float width, std::initializer_list<std::pair<Node*, Hold>> held) {
    return followWidth(layer, width, [held](const Node* child) {
        for (const auto& [node, hold] : held) {
            if (node == child) {
                return hold;
            }
        }
        return Hold::Auto;
    });
}

} // namespace engine
