#pragma once
#include "engine/drawing/SdlDrawCall.hpp"

#include <SDL.h>
#include <cstdint>
#include <unordered_map>

namespace engine {

class Texture;

// The largest rectangle of wholly opaque pixels in an ARGB8888 picture (pitch in pixels); w = 0
// for none.
SDL_Rect largestOpaqueRect(const uint32_t* pixels, int width, int height, int pitch);

// A blended picture is often opaque inside (a dialog's box, a card): copying it hides what lies
// under that inside as an unblended copy does, which lets the frames drawn in part leave alone what
// changes beneath it. Found once for each picture and source rectangle, from its pixels read back.
class OpaqueCores {
public:
    explicit OpaqueCores(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The output pixels this call surely paints opaque; w = 0 for none, and for calls that are
    // not blended copies at full alpha or that are drawn smaller than kLeast. A scaled copy gives
    // up the edge of its inside, which smoothing mixes with the pixels around it.
    SDL_Rect opaqueOf(Texture& texture, const SdlQuadCall& call);

    static constexpr long kLeast = 128 * 128; // output pixels: smaller pictures hide too little
    static constexpr size_t kKept = 256;      // pictures' cores remembered at most

private:
    // In the source rectangle's own pixels.
    SDL_Rect coreOf(Texture& texture, const SDL_Rect& src);

    struct Key {
        uint64_t stamp;
        int x, y, w, h;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return static_cast<size_t>(k.stamp * 0x9e3779b97f4a7c15ull ^ uint64_t(uint32_t(k.x)) << 40 ^
                                       uint64_t(uint32_t(k.y)) << 20 ^ uint64_t(uint32_t(k.w)) << 10 ^
                                       uint64_t(uint32_t(k.h)));
        }
    };
    SDL_Renderer* renderer_;
    std::unordered_map<Key, SDL_Rect, KeyHash> cores_;
};

} // namespace engine
