#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture file decoded into ARGB pixels with one opacity bit per pixel, ready to become a texture.
struct DecodedPicture {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    std::vector<uint8_t> opaqueBits; // bit i set when pixel i (row by row) is opaque
    bool opaque = false;             // every pixel is
    std::string error;               // why there is no surface
};

// Decodes a PNG, WebP or JPEG file (a full path). Main thread only: SDL_image keeps shared state.
DecodedPicture decodePicture(const std::string& path);

// True when decodePicture's work for this file touches no shared state, so files can be decoded
// side by side on other threads: lossless and lossy WebP, decoded by libwebp straight into ARGB.
bool decodesOnAnyThread(const std::string& path);

} // namespace engine
