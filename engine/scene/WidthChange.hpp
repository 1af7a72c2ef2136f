#pragma once
#include "engine/scene/Node.hpp"

#include <functional>
#include <initializer_list>
#include <utility>

namespace engine {

// With the fixed-height policy a new window size only changes the design width. A layer laid out
// round the window's centre line follows a new width by moving its children by half the change;
// nodes tied to an edge or spanning the window say so.
enum class Hold {
    Auto,      // the default: Centre, unless it covers the whole old window from the origin (below)
    Centre,    // keeps its place relative to the centre line
    LeftEdge,  // keeps its distance to the left edge
    RightEdge, // keeps its distance to the right edge
    FullWidth, // spans the window from x = 0: takes the new width
};

// Lays a window-sized layer's children out for a new width (see Hold) and gives the layer that
// width; returns how far the centre line moved (half the change). A child held Auto that covers the
// whole old window from the origin is a layer of its own and is not moved: a colour layer takes the
// new width, any other lays itself out (Node::layoutForSize) when the tree is laid out.
float followWidth(Node* layer, float width, std::initializer_list<std::pair<Node*, Hold>> held = {});
// The same with the hold of each child told by a function.
float followWidth(Node* layer, float width, const std::function<Hold(const Node*)>& holdOf);

} // namespace engine
