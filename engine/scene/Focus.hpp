#pragma once
#include "engine/scene/Node.hpp"

#include <functional>
#include <vector>

namespace engine {

// The keyboard and pad focus over the running scene: which node Enter presses, where the arrows
// lead, and whether the ring shows.
//
// Candidates are the nodes that can take the focus (Node::canTakeFocus), visible and not wholly
// transparent with all their parents, outside skipped subtrees. While a focus scope (a dialog) is
// shown, only the candidates inside the front-most scope count, so focus never leaves an open
// dialog. An arrow goes to the nearest candidate in its direction, preferring those that share its
// row (or column), so grids and lists move cell by cell. Tab follows reading order: rows from the
// top, each left to right, or right to left for a right-to-left language, one focus group after the
// other. Focus starts on the candidate of the highest priority, the first in Tab order among equals,
// and comes back to where it was on a screen when the dialog over it goes. When the focused node
// goes (hidden, or its page rebuilt) the candidate now in its place takes the focus.
class Focus {
public:
    enum class Direction { Up, Down, Left, Right };
    // What the player used last: the ring shows only after keys or a pad.
    enum class Device { Pointer, Keyboard, Pad };

    // The focused node, or nullptr.
    static Node* current();
    // Puts the focus on a node (when it is a candidate) and scrolls the lists holding it to show it.
    static void setCurrent(Node* node);
    // Moves to the nearest candidate in a direction; false when there is none.
    static bool move(Direction direction);
    // Moves to the next (or previous) candidate in reading order, wrapping round.
    static bool advance(bool backwards);
    // Presses the focused node (the starting one when nothing holds the focus); false when nothing
    // was pressed.
    static bool press();
    // Every candidate now, in Tab order.
    static std::vector<Node*> order();

    // A mouse move, click or touch: the ring hides.
    static void usedPointer();
    // A key or a pad button: the ring shows again.
    static void usedKeys(Device device);
    static bool isRingVisible();
    static Device lastDevice();

    // Reading order and the first focus run right to left (Arabic).
    static void setRightToLeft(bool on);
    static bool isRightToLeft();
    // The ring holds still instead of pulsing (calm motion).
    static void setCalm(bool on);
    static bool isCalm();

    // A node that is typing (a text box) owns the keys that type while it holds them; release is
    // called when the focus moves on or the grab is ended.
    static void grabKeys(Node* owner, std::function<void()> release);
    static void releaseKeys(const Node* owner);
    static Node* keyGrabber();

    // Once a frame: keeps the focus on a candidate while the ring shows, and runs the pulse.
    static void update(float dt);
    // The ring's world box and its strength 0..1 (the pulse); false when no ring shows.
    static bool ring(Rect& box, float& strength);

    // Forgets everything (scene stack reset, tests).
    static void reset();
};

} // namespace engine
