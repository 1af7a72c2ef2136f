#pragma once
#include "engine/drawing/SdlDrawCall.hpp"

#include <SDL.h>
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class Texture;

// A quad's source picture transformed once: rotated, mirrored or scaled as the call asks, its
// own pixels unmodulated. The caller owns the texture.
struct TransformedPicture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0; // of the call's whole-pixel destination rectangle inside it
};

// True for calls that SDL's software renderer transforms on every call: copies with angle or
// flip, and scaled copies.
bool isTransformedCall(const SdlQuadCall& call);
// Makes the transformed picture of such a call; texture nullptr when SDL refuses. The source's
// modulation and blending are left as they were.
TransformedPicture makeTransformedPicture(SDL_Renderer* renderer, SDL_Texture* source,
                                          const SdlQuadCall& call);
// Turns the call into a plain copy of its transformed picture, at the same place.
void copyTransformedInstead(SdlQuadCall& call, const TransformedPicture& picture);
// The blending the transformed picture needs: a rotated one has transparent corners.
SDL_BlendMode transformedBlend(const SdlQuadCall& call);

// SDL's software renderer rotates, mirrors and scales a picture anew on every call. A picture drawn
// with the same transform frame after frame (a tilted pattern, a stretched backdrop) is transformed
// once into a picture of its own here and then only copied; a transform that changes every frame
// (a swinging border) is left to SDL.
class TransformCache {
public:
    explicit TransformCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TransformCache();
    TransformCache(const TransformCache&) = delete;
    TransformCache& operator=(const TransformCache&) = delete;

    // A transformed picture already made for this call: the call is turned into a plain copy of
    // it and its SDL texture returned, modulation and blending set. nullptr when the call should go
    // to SDL as it stands. A transform is made on its second frame in a row.
    SDL_Texture* substitute(Texture& texture, SdlQuadCall& call);
    // Counts the call as drawn in this frame without drawing it (its pixels stay on show): a
    // transformed picture made for it is kept.
    void keep(Texture& texture, const SdlQuadCall& call);
    // Starts a frame: pictures not drawn in the frame before are dropped.
    void beginFrame();
    // Drops every picture (before the renderer goes away).
    void clear();

    // Transformed pictures together never take more than this; beyond it, calls go to SDL.
    static constexpr size_t kByteBudget = size_t(32) << 20;

private:
    struct Key {
        Texture* texture = nullptr; // retained while the entry lives
        uint64_t stamp = 0;         // of its pixels: a redrawn picture is transformed anew
        SDL_Rect src{};
        int width = 0, height = 0; // destination size, 1/64 pixel
        int angle = 0;             // 1/10000 degree
        int flip = 0;
        bool operator==(const Key& o) const;
    };
    struct Entry {
        Key key;
        uint64_t firstFrame = 0, lastFrame = 0;
        TransformedPicture picture; // made on the second frame
        uint32_t colorMod = 0xffffff;
        uint8_t alphaMod = 255;
        int blend = -1;
    };
    static Key keyOf(Texture& texture, const SdlQuadCall& call);
    bool make(Entry& entry, Texture& texture, const SdlQuadCall& call);
    SDL_Texture* use(Entry& entry, SdlQuadCall& call);
    void drop(Entry& entry);

    SDL_Renderer* renderer_;
    // A fixed table: looking up and replacing entries never allocates during a frame.
    std::array<Entry, 64> table_{};
    uint64_t frame_ = 1;
    size_t bytes_ = 0;
};

} // namespace engine
