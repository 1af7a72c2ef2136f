/*
 * Passes drawing calls on to the wrapped renderer and, while recording, appends a copy of each to
 * a list in call order. Recording is armed first, starts at the next beginFrame and stops at
 * endFrame, so the list holds one whole frame. captureFrame runs that sequence once through the
 * Director.
 */
#include "bench/RecordingRenderer.hpp"

#include "engine/scene/Director.hpp"

namespace kqbench {

void RecordingRenderer::keep(RecordedOp op) {
    if (!recording_) {
        return;
    }
    ops_.push_back(op);
}

void RecordingRenderer::recordNextFrame() {
    armed_ = true;
}

void RecordingRenderer::beginFrame(engine::Color4 clearColour) {
    if (armed_) {
        // Cleared only here, so the last recorded frame stays readable through later unrecorded
        // ones.
        ops_.clear();
        armed_ = false;
        recording_ = true;
    }
    inner_->beginFrame(clearColour);
    keep({RecordedOp::Kind::Begin, {}, {}, {}, clearColour, {}});
    // The inner renderer does the counting; copying its figures keeps this object's stats in step.
    stats_ = inner_->stats();
}

bool RecordingRenderer::endFrame(bool onlyWhenChanged) {
    const bool drawn = inner_->endFrame(onlyWhenChanged);
    recording_ = false;
    stats_ = inner_->stats();
    return drawn;
}

void RecordingRenderer::drawTexture(const engine::TextureQuad& quad) {
    inner_->drawTexture(quad);
    keep({RecordedOp::Kind::Texture, quad, {}, {}, {}, {}});
    stats_ = inner_->stats();
}

void RecordingRenderer::fillRect(const engine::Affine& world, engine::Size size, engine::Color4 color) {
    inner_->fillRect(world, size, color);
    keep({RecordedOp::Kind::Rect, {}, world, size, color, {}});
    stats_ = inner_->stats();
}

void RecordingRenderer::pushClip(const engine::Rect& world) {
    inner_->pushClip(world);
    keep({RecordedOp::Kind::PushClip, {}, {}, {}, {}, world});
}

void RecordingRenderer::popClip() {
    inner_->popClip();
    keep({RecordedOp::Kind::PopClip, {}, {}, {}, {}, {}});
}

std::vector<RecordedOp> captureFrame() {
    engine::Director& director = engine::Director::instance();
    engine::Renderer* real = director.getRenderer();
    RecordingRenderer recorder(real);
    director.setRenderer(&recorder);
    recorder.recordNextFrame();
    director.drawFrame();
    // The recorder is a local, so the Director must let go of it before the return destroys it.
    director.setRenderer(real);
    return recorder.ops();
}

} // namespace kqbench
