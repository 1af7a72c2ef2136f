#pragma once
#include <SDL.h>

namespace engine {

// While it lives, a texture copies its own pixels as they are: no colour or alpha modulation, no
// blending. A picture made from it (transformed, rotated) is modulated when that picture is drawn,
// as SDL itself does after transforming. What was set before comes back when it goes.
class PlainSource {
public:
    explicit PlainSource(SDL_Texture* texture) : texture_(texture) {
        SDL_GetTextureColorMod(texture_, &r_, &g_, &b_);
        SDL_GetTextureAlphaMod(texture_, &alpha_);
        SDL_GetTextureBlendMode(texture_, &blend_);
        SDL_SetTextureColorMod(texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture_, 255);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    ~PlainSource() {
        SDL_SetTextureColorMod(texture_, r_, g_, b_);
        SDL_SetTextureAlphaMod(texture_, alpha_);
        SDL_SetTextureBlendMode(texture_, blend_);
    }
    PlainSource(const PlainSource&) = delete;
    PlainSource& operator=(const PlainSource&) = delete;

private:
    SDL_Texture* texture_;
    Uint8 r_ = 255, g_ = 255, b_ = 255, alpha_ = 255;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
};

} // namespace engine
