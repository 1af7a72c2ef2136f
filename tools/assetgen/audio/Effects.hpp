#pragma once
// The 25 sound effects the game preloads, designed from the instruments and a few noise gestures.
#include "Recipe.hpp"

#include <vector>

namespace assetgen::audio {

// Every effect (mono), in the order the game preloads them.
std::vector<Recipe> designEffects();

} // namespace assetgen::audio
