#pragma once
// A renderer that draws through another one and keeps the list of what one frame drew, so a
// baseline can replay the very same pictures with plain SDL calls.
#include "engine/drawing/Renderer.hpp"

#include <vector>

namespace kqbench {

// One drawing call of a frame, as the engine issued it.
struct RecordedOp {
    enum class Kind { Begin, Texture, Rect, PushClip, PopClip } kind;
    engine::TextureQuad quad; // Texture (its texture is not retained: valid while the scene stands)
    engine::Affine world;     // Rect
    engine::Size size;        // Rect
    engine::Color4 color;     // Begin (clear colour), Rect
    engine::Rect clip;        // PushClip
};

class RecordingRenderer : public engine::Renderer {
public:
    // Forwards every call to inner (not owned).
    explicit RecordingRenderer(engine::Renderer* inner) : inner_(inner) {}

    // Starts keeping calls from the next beginFrame on; stops at its endFrame.
    void recordNextFrame();
    // The calls of the last recorded frame.
    const std::vector<RecordedOp>& ops() const { return ops_; }

    void beginFrame(engine::Color4 clear) override;
    bool endFrame(bool onlyWhenChanged = false) override;
    void invalidateShownFrame() override { inner_->invalidateShownFrame(); }
    void drawTexture(const engine::TextureQuad& quad) override;
    void fillRect(const engine::Affine& world, engine::Size size, engine::Color4 color) override;
    void pushClip(const engine::Rect& world) override;
    void popClip() override;
    engine::Rect visibleWorldRect() const override { return inner_->visibleWorldRect(); }
    float pixelsPerUnit() const override { return inner_->pixelsPerUnit(); }
    float viewHeight() const override { return inner_->viewHeight(); }
    SDL_Renderer* sdlRenderer() const override { return inner_->sdlRenderer(); }
    SDL_Surface* readPixels() override { return inner_->readPixels(); }

private:
    void keep(RecordedOp op);
    engine::Renderer* inner_;
    std::vector<RecordedOp> ops_;
    bool armed_ = false, recording_ = false;
};

// Installs a recording renderer over the Director's current one for one drawn frame and returns
// what that frame drew; the Director's renderer is restored afterwards.
std::vector<RecordedOp> captureFrame();

} // namespace kqbench
