#pragma once
#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/SdlDrawCall.hpp"
#include "engine/drawing/TransformCache.hpp"

#include <memory>

#include <vector>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// The renderer on SDL_Renderer: each quad becomes its cheapest SDL call (SdlDrawCall.hpp), and
// texture modulation and blending are set only when they change. On SDL's software renderer,
// pictures transformed the same way frame after frame are transformed once (TransformCache.hpp).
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
    PixelMapping mapping() const { return {scale_, designHeight_}; }
    void applyClip();

    SDL_Renderer* renderer_;
    int pixelWidth_, pixelHeight_;
    float designHeight_;
    float scale_;
    std::vector<Rect> clipWorld_; // [0] = the whole view
    int drawBlend_ = -1;
    std::unique_ptr<TransformCache> transforms_; // software renderer only
};

} // namespace engine
