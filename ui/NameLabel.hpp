#pragma once
// A profile's name where the game shows it in a fixed box (user cards, seats): it stays on one line
// inside the box, in the direction of its own first letter. A long name is drawn smaller, down to
// kSmallestShare of its size, the smallest still easy to read; a name that needs more gets narrower
// letters (down to Label::kNarrowest of their width) and, past that, an ellipsis at its end.

namespace engine {
class Label;
} // namespace engine

namespace name_label {

constexpr float kSmallestShare = 0.65f;

// Gives a label the name's way of fitting its box.
void fitName(engine::Label* label);

} // namespace name_label
