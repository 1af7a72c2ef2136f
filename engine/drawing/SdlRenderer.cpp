#include "engine/drawing/SdlRenderer.hpp"

#include "engine/drawing/SdlDrawCall.hpp"
#include "engine/drawing/Texture.hpp"

#include <SDL.h>
#include <cmath>

namespace engine {
namespace {

Renderer*& currentRenderer() {
    static Renderer* r = nullptr;
    return r;
}

void setTextureState(Texture& t, Color3 color, uint8_t alpha, SDL_BlendMode blend) {
    const uint32_t rgb = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
    if (t.appliedColorMod != rgb) {
        SDL_SetTextureColorMod(t.sdlTexture(), color.r, color.g, color.b);
        t.appliedColorMod = rgb;
    }
    if (t.appliedAlphaMod != alpha) {
        SDL_SetTextureAlphaMod(t.sdlTexture(), alpha);
        t.appliedAlphaMod = alpha;
    }
    if (t.appliedBlend != static_cast<int>(blend)) {
        SDL_SetTextureBlendMode(t.sdlTexture(), blend);
        t.appliedBlend = static_cast<int>(blend);
    }
}

} // namespace

Renderer* Renderer::current() {
    return currentRenderer();
}

void Renderer::setCurrent(Renderer* renderer) {
    currentRenderer() = renderer;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int pixelWidth, int pixelHeight, float designHeight)
    : renderer_(renderer), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), designHeight_(designHeight),
      scale_(static_cast<float>(pixelHeight) / designHeight) {
    setOutputSize(pixelWidth, pixelHeight, designHeight);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
        (info.flags & SDL_RENDERER_TARGETTEXTURE)) {
        transforms_ = std::make_unique<TransformCache>(renderer);
    }
}

SdlRenderer::~SdlRenderer() {
    if (Renderer::current() == this) {
        Renderer::setCurrent(nullptr);
    }
}

void SdlRenderer::setOutputSize(int pixelWidth, int pixelHeight, float designHeight) {
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    designHeight_ = designHeight;
    scale_ = static_cast<float>(pixelHeight) / designHeight;
    clipWorld_.assign(1, Rect(0, 0, static_cast<float>(pixelWidth) / scale_, designHeight));
}

void SdlRenderer::beginFrame(Color4 clear) {
    stats_ = {};
    if (transforms_) {
        transforms_->beginFrame();
    }
    clipWorld_.resize(1);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::drawTexture(const TextureQuad& q) {
    SdlQuadCall call = planQuad(q, mapping(), clipWorld_.back());
    if (transforms_ && call.kind != SdlQuadCall::Kind::None) {
        if (SDL_Texture* transformed = transforms_->substitute(*q.texture, call)) {
            SDL_RenderCopyF(renderer_, transformed, &call.src, &call.dst);
            ++stats_.transformedCopies;
            return;
        }
    }
    switch (call.kind) {
    case SdlQuadCall::Kind::None:
        return;
    case SdlQuadCall::Kind::Copy:
        setTextureState(*q.texture, call.color, call.alpha, call.blend);
        SDL_RenderCopyF(renderer_, q.texture->sdlTexture(), &call.src, &call.dst);
        ++stats_.copies;
        return;
    case SdlQuadCall::Kind::CopyEx:
        setTextureState(*q.texture, call.color, call.alpha, call.blend);
        SDL_RenderCopyExF(renderer_, q.texture->sdlTexture(), &call.src, &call.dst, call.angle, nullptr,
                          call.flip);
        ++stats_.rotatedCopies;
        return;
    case SdlQuadCall::Kind::Geometry:
        setTextureState(*q.texture, call.color, call.alpha, call.blend);
        SDL_RenderGeometry(renderer_, q.texture->sdlTexture(), call.vertices, 4, kQuadIndices, 6);
        ++stats_.geometry;
        return;
    }
}

void SdlRenderer::fillRect(const Affine& world, Size size, Color4 color) {
    if (color.a == 0) {
        return;
    }
    const SdlRectCall call = planRect(world, size, color, mapping());
    if (drawBlend_ != static_cast<int>(call.blend)) {
        SDL_SetRenderDrawBlendMode(renderer_, call.blend);
        drawBlend_ = static_cast<int>(call.blend);
    }
    ++stats_.rects;
    if (call.axisAligned) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &call.rect);
        return;
    }
    SDL_RenderGeometry(renderer_, nullptr, call.vertices, 4, kQuadIndices, 6);
}

void SdlRenderer::pushClip(const Rect& world) {
    clipWorld_.push_back(clipWorld_.back().intersection(world));
    applyClip();
}

void SdlRenderer::popClip() {
    if (clipWorld_.size() > 1) {
        clipWorld_.pop_back();
    }
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clipWorld_.size() == 1) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clipWorld_.back();
    const SDL_FPoint topLeft = mapping().toPixels({r.minX(), r.maxY()});
    const SDL_FPoint bottomRight = mapping().toPixels({r.maxX(), r.minY()});
    SDL_Rect px{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), 0, 0};
    px.w = static_cast<int>(std::lround(bottomRight.x)) - px.x;
    px.h = static_cast<int>(std::lround(bottomRight.y)) - px.y;
    if (px.w <= 0 || px.h <= 0) {
        // SDL treats an empty clip as "no clip"; a one-pixel clip outside the view hides everything.
        px = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &px);
}

SDL_Surface* SdlRenderer::readPixels() const {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        return nullptr;
    }
    // Only the view: an off-screen target may be larger than the view shown in it.
    const SDL_Rect view{0, 0, pixelWidth_, pixelHeight_};
    if (SDL_RenderReadPixels(renderer_, &view, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

} // namespace engine
