#include "engine/drawing/SdlRenderer.hpp"

#include "engine/drawing/SdlDrawCall.hpp"
#include "engine/drawing/Texture.hpp"

#include <SDL.h>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

Renderer*& currentRenderer() {
    static Renderer* r = nullptr;
    return r;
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
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        software_ = true;
        if (info.flags & SDL_RENDERER_TARGETTEXTURE) {
            transforms_ = std::make_unique<TransformCache>(renderer);
            rotation_ = std::make_unique<SoftwareRotation>(renderer);
        }
    }
}

SdlRenderer::~SdlRenderer() {
    for (const Op& op : ops_) {
        if (op.texture) {
            op.texture->release();
        }
    }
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
    shownValid_ = false;
}

void SdlRenderer::beginFrame(Color4 clear) {
    const uint64_t drawn = stats_.framesDrawn, skipped = stats_.framesSkipped;
    stats_ = {};
    stats_.framesDrawn = drawn;
    stats_.framesSkipped = skipped;
    for (const Op& op : ops_) {
        if (op.texture) {
            op.texture->release();
        }
    }
    ops_.clear();
    clipWorld_.resize(1);
    clear_ = clear;
    hash_ = 0xcbf29ce484222325ull;
    mix((uint64_t(clear.r) << 24) | (uint64_t(clear.g) << 16) | (uint64_t(clear.b) << 8) | clear.a);
}

bool SdlRenderer::endFrame(bool onlyWhenChanged) {
    if (onlyWhenChanged && shownValid_ && hash_ == shownHash_) {
        ++stats_.framesSkipped;
        return false;
    }
    if (transforms_) {
        transforms_->beginFrame();
        rotation_->beginFrame();
    }
    drawPlanned();
    SDL_RenderPresent(renderer_);
    shownHash_ = hash_;
    shownValid_ = true;
    ++stats_.framesDrawn;
    return true;
}

void SdlRenderer::drawPlanned() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawClip_ = {0, 0, pixelWidth_, pixelHeight_};
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
    for (const Op& op : ops_) {
        carryOut(op);
    }
}

void SdlRenderer::drawTexture(const TextureQuad& q) {
    Op op;
    op.kind = Op::Kind::Quad;
    op.quad = planQuad(q, mapping(), clipWorld_.back());
    if (op.quad.kind == SdlQuadCall::Kind::None) {
        return;
    }
    op.texture = q.texture;
    op.texture->retain();
    mixQuad(*q.texture, op.quad);
    ops_.push_back(op);
}

void SdlRenderer::fillRect(const Affine& world, Size size, Color4 color) {
    if (color.a == 0) {
        return;
    }
    Op op;
    op.kind = Op::Kind::Rect;
    op.rect = planRect(world, size, color, mapping());
    mixRect(op.rect);
    ops_.push_back(op);
}

void SdlRenderer::pushClip(const Rect& world) {
    clipWorld_.push_back(clipWorld_.back().intersection(world));
    queueClip();
}

void SdlRenderer::popClip() {
    if (clipWorld_.size() > 1) {
        clipWorld_.pop_back();
    }
    queueClip();
}

void SdlRenderer::queueClip() {
    Op op;
    op.kind = Op::Kind::Clip;
    if (clipWorld_.size() > 1) {
        const Rect& r = clipWorld_.back();
        const SDL_FPoint topLeft = mapping().toPixels({r.minX(), r.maxY()});
        const SDL_FPoint bottomRight = mapping().toPixels({r.maxX(), r.minY()});
        SDL_Rect& px = op.clip;
        px = {static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), 0, 0};
        px.w = static_cast<int>(std::lround(bottomRight.x)) - px.x;
        px.h = static_cast<int>(std::lround(bottomRight.y)) - px.y;
        if (px.w <= 0 || px.h <= 0) {
            // SDL treats an empty clip as "no clip"; a one-pixel clip outside the view hides everything.
            px = {-2, -2, 1, 1};
        }
    }
    mix(0xc11b);
    mix((uint64_t(uint32_t(op.clip.x)) << 32) | uint32_t(op.clip.y));
    mix((uint64_t(uint32_t(op.clip.w)) << 32) | uint32_t(op.clip.h));
    ops_.push_back(op);
}

void SdlRenderer::carryOut(const Op& op) {
    switch (op.kind) {
    case Op::Kind::Clip: {
        SDL_RenderSetClipRect(renderer_, op.clip.w > 0 ? &op.clip : nullptr);
        const SDL_Rect view{0, 0, pixelWidth_, pixelHeight_};
        if (op.clip.w <= 0 || !SDL_IntersectRect(&op.clip, &view, &drawClip_)) {
            drawClip_ = op.clip.w > 0 ? SDL_Rect{0, 0, 0, 0} : view;
        }
        return;
    }
    case Op::Kind::Rect: {
        const SdlRectCall& call = op.rect;
        if (drawBlend_ != static_cast<int>(call.blend)) {
            SDL_SetRenderDrawBlendMode(renderer_, call.blend);
            drawBlend_ = static_cast<int>(call.blend);
        }
        ++stats_.rects;
        if (call.axisAligned) {
            SDL_SetRenderDrawColor(renderer_, call.color.r, call.color.g, call.color.b, call.color.a);
            SDL_RenderFillRectF(renderer_, &call.rect);
            return;
        }
        SDL_RenderGeometry(renderer_, nullptr, call.vertices, 4, kQuadIndices, 6);
        return;
    }
    case Op::Kind::Quad:
        break;
    }
    SdlQuadCall call = op.quad;
    Texture& texture = *op.texture;
    if (transforms_) {
        if (SDL_Texture* transformed = transforms_->substitute(texture, call)) {
            SDL_RenderCopyF(renderer_, transformed, &call.src, &call.dst);
            ++stats_.transformedCopies;
            return;
        }
    }
    if (rotation_ && rotation_->draw(texture, call, drawClip_)) {
        ++stats_.rotatedCopies;
        return;
    }
    switch (drawQuadCall(renderer_, texture, call)) {
    case SdlQuadCall::Kind::Copy:
        ++stats_.copies;
        return;
    case SdlQuadCall::Kind::CopyEx:
        ++stats_.rotatedCopies;
        return;
    case SdlQuadCall::Kind::Geometry:
        ++stats_.geometry;
        return;
    case SdlQuadCall::Kind::None:
        return;
    }
}

void SdlRenderer::mixQuad(const Texture& texture, const SdlQuadCall& c) {
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return uint64_t(u);
    };
    mix(texture.stamp());
    mix((uint64_t(c.kind) << 40) | (uint64_t(c.flip) << 32) | (uint64_t(c.blend) << 24) |
        (uint64_t(c.color.r) << 16) | (uint64_t(c.color.g) << 8) | c.color.b);
    mix((uint64_t(c.alpha) << 32) | uint32_t(std::lround(c.angle * 1e4)));
    mix((uint64_t(uint32_t(c.src.x)) << 32) | uint32_t(c.src.y));
    mix((uint64_t(uint32_t(c.src.w)) << 32) | uint32_t(c.src.h));
    if (software_ && c.kind == SdlQuadCall::Kind::Copy) {
        // SDL's software renderer cuts a copy's rectangle to whole pixels: a picture gliding by less
        // than a pixel a frame shows the same pixels until it crosses one.
        auto whole = [](float f) { return uint64_t(uint32_t(static_cast<int>(f))); };
        mix((whole(c.dst.x) << 32) | whole(c.dst.y));
        mix((whole(c.dst.w) << 32) | whole(c.dst.h));
    } else {
        mix((bits(c.dst.x) << 32) | bits(c.dst.y));
        mix((bits(c.dst.w) << 32) | bits(c.dst.h));
    }
    if (c.kind == SdlQuadCall::Kind::Geometry) {
        for (const SDL_Vertex& v : c.vertices) {
            mix((bits(v.position.x) << 32) | bits(v.position.y));
            mix((bits(v.tex_coord.x) << 32) | bits(v.tex_coord.y));
            mix((uint64_t(v.color.r) << 24) | (uint64_t(v.color.g) << 16) | (uint64_t(v.color.b) << 8) |
                v.color.a);
        }
    }
}

void SdlRenderer::mixRect(const SdlRectCall& c) {
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return uint64_t(u);
    };
    mix((uint64_t(c.axisAligned) << 40) | (uint64_t(c.blend) << 32) | (uint64_t(c.color.r) << 24) |
        (uint64_t(c.color.g) << 16) | (uint64_t(c.color.b) << 8) | c.color.a);
    if (c.axisAligned) {
        mix((bits(c.rect.x) << 32) | bits(c.rect.y));
        mix((bits(c.rect.w) << 32) | bits(c.rect.h));
        return;
    }
    for (const SDL_Vertex& v : c.vertices) {
        mix((bits(v.position.x) << 32) | bits(v.position.y));
    }
}

SDL_Surface* SdlRenderer::readPixels() {
    if (!software_) {
        // After a swap the drawing buffer of a GPU renderer holds nothing defined.
        drawPlanned();
    }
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
