#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One frame of an atlas: its name and its rectangle in the picture (pixels, top-left origin).
struct AtlasFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

// The frame list of an atlas (the format is described in resources/README.md).
struct AtlasFrameList {
    std::string textureFileName;
    std::vector<AtlasFrame> frames;
};

// Reads a frame list; nothing (and the reason in *error) when it is not one. Frames whose rectangle
// is malformed or empty are left out. Never throws.
std::optional<AtlasFrameList> parseAtlasFrameList(std::string_view xml, std::string* error = nullptr);

} // namespace engine
