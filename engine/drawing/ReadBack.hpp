#pragma once
#include <SDL.h>
#include <cstdint>
#include <vector>

namespace engine {

// Copies the source rectangle of a picture, drawn at w × h without modulation or blending, into
// the top-left corner of a target picture at least that large, and reads those pixels back as
// ARGB8888: the same scaled copy SDL makes before it transforms a picture.
bool readBack(SDL_Renderer* renderer, SDL_Texture* target, SDL_Texture* picture, const SDL_Rect& src, int w,
              int h, std::vector<uint32_t>& pixels);

} // namespace engine
