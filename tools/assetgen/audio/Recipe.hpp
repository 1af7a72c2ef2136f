#pragma once
// A sound to be made: the file name the game asks for and the function that renders it.
#include "Buffer.hpp"

#include <functional>
#include <string>

namespace assetgen::audio {

struct Recipe {
    std::string name;               // e.g. "sfx_yes.mp3"
    std::function<Buffer()> render; // the finished sound before level setting (a loop comes out as one)
};

} // namespace assetgen::audio
