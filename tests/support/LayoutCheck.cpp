/*
 * Finds labels that are cut off by the window or hidden by something drawn later. Walk goes
 * through the tree in draw order and records the visible labels and picture buttons, each with its
 * clipped world box and a rising order number. A dimming layer removes the entries recorded so far
 * that it overlaps, so what is drawn on top of it stays. layoutFaults() then tests each remaining
 * label against the window and against the entries with a higher number.
 */
#include "tests/support/LayoutCheck.hpp"

#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace engine;

namespace {

// A layer at least this opaque dims what it covers: whatever lies under it is meant to be covered.
constexpr uint8_t kDimOpacity = 60;
// Overlaps thinner than this (design units) are anti-aliased edges, not covered text.
constexpr float kTolerance = 3;
// A line's box holds the font's whole ascent and descent (tall for Arabic and Devanagari): a cover
// over less than this share of a label's height misses its letters.
constexpr float kLineSlack = 0.3f;
// Pictures that light what lies under them instead of hiding it (the tutorial's spot).
constexpr const char* kSeeThrough[] = {"shadow.png"};
// A button's picture has a soft shadow and rounded corners inside its box.
constexpr float kButtonInset = 4;

// The box is in world units, already cut by the clips around it. The ancestors are a copy of the
// walk's path and leave out the node itself.
struct Drawn {
    Rect box;
    int order = 0;
    const Node* node = nullptr;
    std::vector<const Node*> ancestors;
};

struct Walk {
    std::vector<Drawn> labels;
    std::vector<Drawn> buttons;
    std::vector<const Node*> path;
    int order = 0;

    // Transform, opacity and clip are handed down by value, so a change affects this node and its
    // subtree but not its siblings. An invisible node hides its whole subtree.
    void visit(const Node* node, const Affine& parentWorld, uint8_t parentOpacity, std::optional<Rect> clip) {
        if (!node->isVisible()) {
            return;
        }
        const Affine world = parentWorld * node->nodeToParentTransform();
        // Opacities multiply on a scale of 255: 128 under 128 gives 64. Without cascading, the
        // children start again from 255, so they can show under a transparent parent.
        const auto opacity = static_cast<uint8_t>(unsigned(node->getOpacity()) * parentOpacity / 255u);
        const uint8_t childOpacity = node->isCascadeOpacityEnabled() ? opacity : 255;
        if (const auto* clipper = dynamic_cast<const ClipNode*>(node)) {
            // Nested clips narrow each other, and the clip also applies to the clipping node
            // itself.
            const Rect region = world.applyToRect(clipper->getClipRect());
            clip = clip ? clip->intersection(region) : region;
        }
        const std::vector<Node*>& children = node->getChildren();
        size_t i = 0;
        path.push_back(node);
        // Children with a negative z order are drawn before their parent, the others after it. The
        // split relies on the list being sorted: for -1, 0 and 2 the order is -1, parent, 0, 2.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
            visit(children[i], world, childOpacity, clip);
        }
        // Taken off the path while the node is drawn, so that it is not listed as its own
        // ancestor.
        path.pop_back();
        draw(node, world, opacity, clip);
        path.push_back(node);
        for (; i < children.size(); ++i) {
            visit(children[i], world, childOpacity, clip);
        }
        path.pop_back();
    }

    void draw(const Node* node, const Affine& world, uint8_t opacity, const std::optional<Rect>& clip) {
        ++order;
        if (opacity == 0) {
            return;
        }
        auto shown = [&](Rect box) { return clip ? clip->intersection(box) : box; };
        const Size size = node->getContentSize();
        if (const auto* label = dynamic_cast<const Label*>(node)) {
            const Rect text = label->getTextBounds();
            if (label->getString().empty() || text.isEmpty()) {
                return;
            }
            const Rect box = shown(world.applyToRect(text));
            if (!box.isEmpty()) {
                labels.push_back({box, order, node, path});
            }
        } else if (dynamic_cast<const ColorLayer*>(node) && opacity >= kDimOpacity) {
            const Rect dim = shown(world.applyToRect({0, 0, size.width, size.height}));
            // Only entries recorded earlier, and so drawn underneath, can be removed here. An
            // overlap of more than kTolerance both ways drops the whole entry, as a cover and as a
            // label to check.
            std::erase_if(labels, [&](const Drawn& l) { return covers(dim, l.box); });
            std::erase_if(buttons, [&](const Drawn& b) { return covers(dim, b.box); });
        } else if (const auto* item = dynamic_cast<const MenuItemSprite*>(node)) {
            // Only a button with a picture shows: the backdrop and the see-through tap areas do not.
            const auto* picture = dynamic_cast<const Sprite*>(item->getNormalImage());
            if (picture && !seeThrough(picture) && size.width > 2 * kButtonInset &&
                size.height > 2 * kButtonInset) {
                // A 100 x 50 button counts as 92 x 42, starting at (4, 4). The size test above
                // keeps the inset box from having no area.
                const Rect box =
                    shown(world.applyToRect({kButtonInset, kButtonInset, size.width - 2 * kButtonInset,
                                             size.height - 2 * kButtonInset}));
                if (!box.isEmpty()) {
                    buttons.push_back({box, order, node, path});
                }
            }
        }
    }

    static bool covers(const Rect& over, const Rect& under) {
        const Rect both = over.intersection(under);
        return both.size.width > kTolerance && both.size.height > kTolerance;
    }
    // Covers a label's letters, not only the empty top or bottom of its line box.
    static bool coversText(const Rect& over, const Rect& text) {
        // For a label 40 high the overlap must be more than 12 high; for one 5 high the share is
        // 1.5, so the 3 of kTolerance decides.
        const Rect both = over.intersection(text);
        return both.size.width > kTolerance &&
               both.size.height > std::max(kTolerance, kLineSlack * text.size.height);
    }
    static bool seeThrough(const Sprite* picture) {
        return std::any_of(std::begin(kSeeThrough), std::end(kSeeThrough), [&](const char* name) {
            // Frames are compared by pointer. The first test keeps a picture without a frame from
            // matching a name for which the cache gives null.
            return picture->getSpriteFrame() && picture->getSpriteFrame() == SpriteFrameCache::get(name);
        });
    }
};

// Whatever is not a label is named as a button, which holds because Walk records nothing else.
std::string describe(const Node* node) {
    if (const auto* label = dynamic_cast<const Label*>(node)) {
        return "label \"" + label->getString() + "\"";
    }
    const std::string name = node->getName().empty() ? "" : " " + node->getName();
    return "button" + name + " (tag " + std::to_string(node->getTag()) + ")";
}

std::string where(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", r.minX(), r.minY(), r.size.width,
                  r.size.height);
    return text;
}

} // namespace

namespace kqtest {

// A null root gives no faults. A label covered by several things gets one line for each.
std::vector<std::string> layoutFaults(Node* root, Size window) {
    Walk walk;
    if (root) {
        walk.visit(root, Affine{}, 255, std::nullopt);
    }
    std::vector<std::string> faults;
    // One unit of slack on each side: in a window 960 wide, a label may reach 961.
    const Rect inside{-1, -1, window.width + 2, window.height + 2};
    for (const Drawn& label : walk.labels) {
        if (label.box.intersection(inside) != label.box) {
            faults.push_back(describe(label.node) + " at " + where(label.box) +
                             " reaches outside the window");
        }
        auto coveredBy = [&](const Drawn& other) {
            // A button is drawn before its children unless a negative z order puts them first;
            // this keeps such a label from being reported as covered by its own button.
            const bool ownButton = std::find(label.ancestors.begin(), label.ancestors.end(), other.node) !=
                                   label.ancestors.end();
            // The strict comparison also keeps a label from covering itself.
            if (other.order > label.order && !ownButton && Walk::coversText(other.box, label.box)) {
                faults.push_back(describe(label.node) + " at " + where(label.box) + " is covered by " +
                                 describe(other.node) + " at " + where(other.box));
            }
        };
        std::for_each(walk.buttons.begin(), walk.buttons.end(), coveredBy);
        std::for_each(walk.labels.begin(), walk.labels.end(), coveredBy);
    }
    return faults;
}

} // namespace kqtest
