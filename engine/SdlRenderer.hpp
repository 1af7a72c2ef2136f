#pragma once
#include "engine/Renderer.hpp"

#include <vector>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// The renderer on SDL_Renderer. Picks the cheapest SDL call for each quad: a plain copy when the
// quad is axis-aligned and unflipped, a copy with angle and flip when it is rotated or mirrored,
// triangle geometry only for sheared quads; colour and alpha modulation only when tinted or
// translucent; no blending for opaque pictures drawn fully opaque.
class SdlRenderer : public Renderer {
public:
    // Wraps an SDL renderer whose output is pixelWidth × pixelHeight and shows designHeight units
    // from top to bottom. Does not take ownership.
    SdlRenderer(SDL_Renderer* renderer, int pixelWidth, int pixelHeight, float designHeight);
    ~SdlRenderer() override;

    // Follows a change of the output size (window resized).
    void setOutputSize(int pixelWidth, int pixelHeight, float designHeight);

    void beginFrame(Color4 clear) override;
    void endFrame() override;
    void drawTexture(const TextureQuad& quad) override;
    void fillRect(const Affine& world, Size size, Color4 color) override;
    void pushClip(const Rect& world) override;
    void popClip() override;
    Rect visibleWorldRect() const override { return clipWorld_.back(); }
    float pixelsPerUnit() const override { return scale_; }
    SDL_Renderer* sdlRenderer() const override { return renderer_; }
    SDL_Surface* readPixels() const override;

private:
    struct Px {
        float x, y;
    };
    Px toPixels(Vec2 design) const { return {design.x * scale_, (designHeight_ - design.y) * scale_}; }
    void applyClip();

    SDL_Renderer* renderer_;
    int pixelWidth_, pixelHeight_;
    float designHeight_;
    float scale_;
    std::vector<Rect> clipWorld_; // [0] = the whole view
    int drawBlend_ = -1;
};

} // namespace engine
