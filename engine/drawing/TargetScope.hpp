#pragma once
#include <SDL.h>

namespace engine {

// While it lives, the renderer draws into a picture of its own; the target and clip in use before
// come back when it goes (switching targets may drop the clip of a target drawn into).
class TargetScope {
public:
    TargetScope(SDL_Renderer* renderer, SDL_Texture* target)
        : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)),
          clipped_(SDL_RenderIsClipEnabled(renderer) == SDL_TRUE) {
        SDL_RenderGetClipRect(renderer_, &clip_);
        SDL_SetRenderTarget(renderer_, target);
    }
    ~TargetScope() {
        SDL_SetRenderTarget(renderer_, previous_);
        SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
    }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
    SDL_Rect clip_{};
    bool clipped_;
};

} // namespace engine
