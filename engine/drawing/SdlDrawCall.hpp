#pragma once
#include "engine/drawing/Renderer.hpp"

#include <SDL.h>

namespace engine {

class Texture;

// Where design units land on the output: pixels per unit and the height of the view in units
// (design y points up, SDL's y points down).
struct PixelMapping {
    float scale = 1.0f;
    float designHeight = 0.0f;

    SDL_FPoint toPixels(Vec2 design) const { return {design.x * scale, (designHeight - design.y) * scale}; }
};

// The single SDL call that draws one textured quad, and the texture state it needs.
struct SdlQuadCall {
    enum class Kind { None, Copy, CopyEx, Geometry };
    Kind kind = Kind::None;
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Vertex vertices[4]{}; // Geometry: top-left, top-right, bottom-left, bottom-right
    // Texture state: modulation and blending (Geometry carries its colour in the vertices).
    Color3 color;
    uint8_t alpha = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

// The cheapest SDL call for a quad: a plain copy when it is axis-aligned and unflipped, a copy with
// angle and flip when it is rotated or mirrored, triangles only when it is sheared; no blending for
// opaque pictures drawn fully opaque. An axis-aligned quad lands with its edges at the nearest whole
// pixels (Kind::None when they meet), as solid rectangles do. A rotated quad that reaches out of the visible
// rectangle (design units) is cut to the part of its picture that can show: SDL rotates the whole source
// rectangle on every call, so a picture swinging about a screen corner would cost four times its
// visible size. Kind::None when nothing of it can show.
SdlQuadCall planQuad(const TextureQuad& quad, const PixelMapping& mapping, const Rect& visible);

// The SDL call of a solid rectangle: an axis-aligned fill, its edges at the nearest whole pixels
// (empty when they meet), else two triangles.
struct SdlRectCall {
    bool axisAligned = true;
    SDL_FRect rect{};         // axisAligned
    SDL_Vertex vertices[4]{}; // otherwise, in the order of SdlQuadCall
    SDL_Color color{};
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
};

SdlRectCall planRect(const Affine& world, Size size, Color4 color, const PixelMapping& mapping);

// The whole pixels SDL's software renderer draws a float rectangle at: it cuts each value towards
// zero.
SDL_Rect wholePixels(const SDL_FRect& r);

// Carries out a planned call with the texture's modulation and blending brought in line first
// (only where they change); returns the kind of call made.
SdlQuadCall::Kind drawQuadCall(SDL_Renderer* renderer, Texture& texture, const SdlQuadCall& call);

// The index list that turns four vertices in the order above into two triangles.
inline constexpr int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};

} // namespace engine
