#pragma once
#include "engine/drawing/SdlDrawCall.hpp"

#include <SDL.h>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Texture;

// SDL's software renderer rotates a picture by making two new pictures of its size on every call:
// the source copied out at its drawn size, then all of it rotated. A picture whose angle changes
// every frame (a swinging border, a spinning glow) is rotated here instead, with the same smoothing
// arithmetic, so to the same pixels, but only where the clip lets it show and its visible pixels
// reach, and into buffers kept from call to call.
class SoftwareRotation {
public:
    explicit SoftwareRotation(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SoftwareRotation();
    SoftwareRotation(const SoftwareRotation&) = delete;
    SoftwareRotation& operator=(const SoftwareRotation&) = delete;

    // Draws a rotated copy the way SDL would, within the pixel rectangle that can still receive
    // pixels. False when the call should go to SDL as it stands: not a rotation, a quarter turn
    // (SDL turns those exactly), or blending other than blend and add. output: the pixels the
    // renderer draws into, where they can be written directly (SdlRenderer's direct output).
    bool draw(Texture& texture, const SdlQuadCall& call, const SDL_Rect& visible,
              SDL_Surface* output = nullptr);
    // The output pixels that turning the call can change: its rotated box, cut to where the
    // samples reach a source pixel that is not wholly clear. SDL leaves the rest of the box as it
    // was, so a spinning glow in a square picture changes its circle, not the square's turning
    // corners; handing draw() that box as the visible part keeps it to those pixels. False when
    // draw() would leave the call to SDL.
    bool reach(Texture& texture, const SdlQuadCall& call, SDL_Rect& box);
    // Starts a frame: source copies not used in the frame before are dropped.
    void beginFrame();

private:
    // Whether draw() turns this call itself.
    static bool turns(const SdlQuadCall& call);
    struct Source {
        uint64_t stamp = 0; // of the texture's pixels; 0 for a vacant slot
        SDL_Rect src{};
        int width = 0, height = 0;
        SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
        uint64_t lastFrame = 0;
        std::vector<uint32_t> pixels;
        // Per row, the first and the last column not wholly clear (first > last: none).
        std::vector<std::pair<int, int>> spans;
    };
    // How a call is turned.
    struct Turn {
        int width = 0, height = 0; // the drawn size, cut to whole pixels
        SDL_FPoint centre{};       // of the float rectangle, from its top-left corner
        double cosine = 0.0, sine = 0.0;
        SDL_Rect box{}; // the rotated box, in output pixels
        SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
        const Source* source = nullptr;
    };
    // False when the call is not one to turn or its source cannot be read.
    bool plan(Texture& texture, const SdlQuadCall& call, Turn& turn);
    // The call's source rectangle at its drawn size, unmodulated: a picture turning in place is
    // copied out once, not on every frame. nullptr when SDL refuses.
    const Source* sourceOf(Texture& texture, const SdlQuadCall& call, int width, int height,
                           SDL_ScaleMode scaleMode);
    bool readSource(Texture& texture, const SdlQuadCall& call, int width, int height,
                    std::vector<uint32_t>& pixels);
    // Makes a kept texture at least this large (a larger one is kept as it is); false when SDL
    // refuses, the old one then staying.
    bool fit(SDL_Texture*& texture, int& keptWidth, int& keptHeight, int width, int height, int access);

    SDL_Renderer* renderer_;
    SDL_Texture* source_ = nullptr; // a target the source rectangle is copied into
    int sourceWidth_ = 0, sourceHeight_ = 0;
    SDL_Texture* rotated_ = nullptr; // streaming: the rotated visible part
    int rotatedWidth_ = 0, rotatedHeight_ = 0;
    std::vector<uint32_t> row_;       // one rotated row, blended straight into the output
    std::array<Source, 8> sources_{}; // a changed cut leaves its old source behind for a frame
    uint64_t frame_ = 1;
};

} // namespace engine
