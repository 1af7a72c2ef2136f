// Atlas frame lists are files beside the program.
#include "engine/drawing/AtlasFrameList.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Input that yields no list is an accepted outcome. Once a list is returned, every frame needs
    // a non-negative corner and a positive size.
    if (const auto list = engine::parseAtlasFrameList({reinterpret_cast<const char*>(data), size})) {
        for (const auto& f : list->frames) {
            if (f.x < 0 || f.y < 0 || f.width <= 0 || f.height <= 0) {
                std::abort();
            }
        }
    }
    return 0;
}
