/*
 * Gets a texture's pixels by drawing it into a target and reading that, since SDL reads only from
 * the current render target.
 */
#include "engine/drawing/ReadBack.hpp"

#include "engine/drawing/PlainSource.hpp"
#include "engine/drawing/TargetScope.hpp"

namespace engine {

bool readBack(SDL_Renderer* renderer, SDL_Texture* target, SDL_Texture* picture, const SDL_Rect& src, int w,
              int h, std::vector<uint32_t>& pixels) {
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const PlainSource plain(picture);
    const TargetScope into(renderer, target);
    const SDL_Rect drawn{0, 0, w, h};
    // A failed copy skips the read, leaving pixels resized but unfilled; rows are packed, so w = 3
    // gives a 12-byte pitch.
    return SDL_RenderCopy(renderer, picture, &src, &drawn) == 0 &&
           SDL_RenderReadPixels(renderer, &drawn, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
}

} // namespace engine
