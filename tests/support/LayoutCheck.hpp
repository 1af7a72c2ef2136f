#pragma once
// The legibility check of a screen as it is drawn: every label's drawn text lies inside the window,
// and no button and no other label drawn after it covers it. A label behind a dimming layer (a
// dialog's backdrop, a tutorial's dim) counts as covered on purpose and is left out, as are labels
// cut away by a clipping node (a scrolled list) and labels nobody can see (invisible, transparent).
#include "engine/scene/Node.hpp"

#include <string>
#include <vector>

namespace kqtest {

// One line per fault found in the tree under root, drawn in a window of the given size: which
// label, and what is wrong with it. Empty when the screen reads well.
std::vector<std::string> layoutFaults(engine::Node* root, engine::Size window);

} // namespace kqtest
