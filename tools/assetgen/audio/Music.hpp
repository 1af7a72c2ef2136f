#pragma once
// The game's music: five looping themes for the menus and the boards and three short jingles, each
// composed here as chords, melodies and an arrangement, and rendered by the score engine.
#include "Recipe.hpp"

#include <vector>

namespace assetgen::audio {

// Every music piece (stereo).
std::vector<Recipe> composeMusic();

} // namespace assetgen::audio
