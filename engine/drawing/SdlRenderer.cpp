#include "engine/drawing/SdlRenderer.hpp"

#include "engine/drawing/SdlDrawCall.hpp"
#include "engine/drawing/SoftwareBlit.hpp"
#include "engine/drawing/Texture.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// A float's bits as a hash word.
uint64_t bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return uint64_t(u);
}

Renderer*& currentRenderer() {
    static Renderer* r = nullptr;
    return r;
}

// A box of whole pixels around a float box, a pixel wider on each side than SDL can reach.
SDL_Rect around(float x0, float y0, float x1, float y1) {
    const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
    return {l, t, static_cast<int>(std::ceil(x1)) + 2 - l, static_cast<int>(std::ceil(y1)) + 2 - t};
}

SDL_Rect aroundVertices(const SDL_Vertex (&v)[4]) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const SDL_Vertex& p : v) {
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    return around(x0, y0, x1, y1);
}

// The pixels a planned call may touch.
SDL_Rect boundsOf(const SdlQuadCall& c) {
    switch (c.kind) {
    case SdlQuadCall::Kind::CopyEx: {
        // Whatever the angle, the picture stays within the circle through its corners.
        const float r = std::sqrt(c.dst.w * c.dst.w + c.dst.h * c.dst.h) * 0.5f + 1.0f;
        const float cx = c.dst.x + c.dst.w * 0.5f, cy = c.dst.y + c.dst.h * 0.5f;
        return around(cx - r, cy - r, cx + r, cy + r);
    }
    case SdlQuadCall::Kind::Geometry:
        return aroundVertices(c.vertices);
    case SdlQuadCall::Kind::Copy:
    case SdlQuadCall::Kind::None:
        break;
    }
    return around(c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h);
}

SDL_Rect within(const SDL_Rect& r, const SDL_Rect& clip) {
    SDL_Rect out{0, 0, 0, 0};
    return SDL_IntersectRect(&r, &clip, &out) ? out : SDL_Rect{0, 0, 0, 0};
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
            cores_ = std::make_unique<OpaqueCores>(renderer);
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
    const Stats before = stats_;
    stats_ = {};
    stats_.framesDrawn = before.framesDrawn;
    stats_.framesSkipped = before.framesSkipped;
    stats_.framesPartlyDrawn = before.framesPartlyDrawn;
    for (const Op& op : ops_) {
        if (op.texture) {
            op.texture->release();
        }
    }
    ops_.clear();
    clipWorld_.resize(1);
    planClip_ = {0, 0, pixelWidth_, pixelHeight_};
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
    const std::vector<SDL_Rect>* regions = onlyWhenChanged ? changedRegions() : nullptr;
    if (regions && regions->empty()) {
        // What changed is hidden under opaque pictures in both frames: the pixels stay.
        keepShown();
        ++stats_.framesSkipped;
        return false;
    }
    output_ = directOutput();
    if (regions) {
        drawRegions(*regions);
        ++stats_.framesPartlyDrawn;
    } else {
        drawPlanned();
    }
    output_ = nullptr;
    const bool shownWhole = present(regions);
    keepShown();
    shownValid_ = shownWhole;
    ++stats_.framesDrawn;
    return true;
}

bool SdlRenderer::present(const std::vector<SDL_Rect>* regions) {
    // The software renderer draws in the window's own pixels: a frame drawn in parts need only
    // hand those parts to the window system, which then copies a box, not the whole window. (A
    // window shown anew after it was covered is drawn whole: see invalidateShownFrame().)
    SDL_Window* window = software_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (!windowHasFrameSize()) {
        // Parts planned for the old size may lie outside the window, and X refuses those with an
        // error that ends the program.
        SDL_RenderPresent(renderer_);
        return false;
    }
    if (regions && window) {
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window, regions->data(), static_cast<int>(regions->size()));
        return true;
    }
    SDL_RenderPresent(renderer_);
    return true;
}

bool SdlRenderer::windowHasFrameSize() const {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (!window) {
        return true;
    }
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    return w == pixelWidth_ && h == pixelHeight_;
}

void SdlRenderer::keepShown() {
    shownHash_ = hash_;
    shownValid_ = true;
    shownClear_ = clear_;
    shown_.resize(ops_.size());
    for (size_t i = 0; i < ops_.size(); ++i) {
        shown_[i] = {ops_[i].kind, ops_[i].hash, ops_[i].bounds};
    }
}

void SdlRenderer::drawPlanned() {
    region_ = {0, 0, pixelWidth_, pixelHeight_};
    partial_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawClip_ = region_;
    drawOps();
}

void SdlRenderer::drawOps() {
    // Nothing under a picture that paints all of the region opaque can show: drawing starts there.
    // Only the software renderer is known to paint a copy's whole pixels and no others.
    size_t cover = ops_.size();
    for (size_t i = onlyWhatShows_ && software_ ? ops_.size() : 0; i-- > 0;) {
        const SDL_Rect& o = ops_[i].opaque;
        if (o.w > 0 && o.x <= region_.x && o.y <= region_.y && o.x + o.w >= region_.x + region_.w &&
            o.y + o.h >= region_.y + region_.h) {
            cover = i;
            break;
        }
    }
    if (cover == ops_.size()) {
        cover = 0;
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
        if (!partial_) {
            SDL_RenderClear(renderer_);
        } else {
            if (drawBlend_ != SDL_BLENDMODE_NONE) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                drawBlend_ = SDL_BLENDMODE_NONE;
            }
            SDL_RenderFillRect(renderer_, &region_);
        }
    }
    const bool inParts = onlyWhatShows_ && software_ && !partial_;
    if (inParts) {
        findUncoveredParts(cover);
    }
    for (size_t i = 0; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        if (i < cover && op.kind != Op::Kind::Clip) {
            if (op.texture && transforms_ && !partial_) {
                transforms_->keep(*op.texture, op.quad); // still on show: its transformed picture stays
            }
            continue;
        }
        if (inParts && partsOf_[i].count > 0) {
            carryOutInParts(op, partsOf_[i]);
        } else {
            carryOut(op);
        }
    }
}

void SdlRenderer::findUncoveredParts(size_t from) {
    partsOf_.assign(ops_.size(), Parts{});
    parts_.clear();
    const long view = static_cast<long>(pixelWidth_) * pixelHeight_;
    bool reset = false;
    for (size_t i = ops_.size(); i-- > from;) {
        const Op& op = ops_[i];
        const long area = static_cast<long>(op.bounds.w) * op.bounds.h;
        // A large picture under opaque ones (a backdrop under a map): copying only what shows
        // saves more than the extra calls cost.
        if (op.kind != Op::Kind::Clip && area * 8 >= view && reset) {
            const size_t first = parts_.size();
            hidden_.touch(op.bounds);
            hidden_.takeRects(parts_);
            long shown = 0;
            for (size_t k = first; k < parts_.size(); ++k) {
                shown += static_cast<long>(parts_[k].w) * parts_[k].h;
            }
            if (shown * 4 < area * 3) {
                partsOf_[i] = {first, parts_.size() - first};
            } else {
                parts_.resize(first);
            }
        }
        if (op.opaque.w > 0) {
            if (!reset) {
                hidden_.reset(pixelWidth_, pixelHeight_);
                reset = true;
            }
            hidden_.cover(op.opaque);
        }
    }
}

void SdlRenderer::carryOutInParts(const Op& op, const Parts& parts) {
    const SDL_Rect clip = drawClip_;
    for (size_t k = parts.first; k < parts.first + parts.count; ++k) {
        drawClip_ = within(parts_[k], clip);
        if (drawClip_.w > 0) {
            SDL_RenderSetClipRect(renderer_, &drawClip_);
            carryOut(op);
        }
    }
    drawClip_ = clip;
    SDL_RenderSetClipRect(renderer_, &clip);
}

const std::vector<SDL_Rect>* SdlRenderer::changedRegions() {
    // Only the software renderer keeps the pixels on show to draw over; a changed clip or a call
    // more or less means the frame is laid out anew.
    if (!onlyWhatShows_ || !software_ || !shownValid_ || shown_.size() != ops_.size() ||
        !(shownClear_ == clear_) || !windowHasFrameSize()) {
        return nullptr;
    }
    dirty_.reset(pixelWidth_, pixelHeight_);
    for (size_t i = ops_.size(); i-- > 0;) {
        const Op& op = ops_[i];
        const Shown& was = shown_[i];
        if (op.hash == was.hash) {
            if (op.opaque.w > 0) {
                dirty_.cover(op.opaque);
            }
            continue;
        }
        if (op.kind == Op::Kind::Clip || was.kind == Op::Kind::Clip) {
            return nullptr;
        }
        dirty_.touch(was.bounds);
        dirty_.touch(op.bounds);
    }
    // Past three quarters of the view, one pass over everything costs less than many pieces.
    const long view = static_cast<long>(pixelWidth_) * pixelHeight_;
    return dirty_.area() * 4 > view * 3 ? nullptr : &dirty_.rects();
}

void SdlRenderer::drawRegions(const std::vector<SDL_Rect>& regions) {
    partial_ = true;
    // Every call of a frame drawn in parts stays on show, drawn anew or not: the transformed
    // pictures of all of them stay, marked once here rather than in each piece.
    for (const Op& op : ops_) {
        if (op.texture && transforms_) {
            transforms_->keep(*op.texture, op.quad);
        }
    }
    covers_.resize(ops_.size());
    for (size_t i = 0; i < ops_.size(); ++i) {
        covers_[i] = ops_[i].opaque;
    }
    for (const SDL_Rect& r : regions) {
        coverPieces_.cut(r, covers_);
        for (const SDL_Rect& piece : coverPieces_.pieces()) {
            region_ = piece;
            applyClip({});
            drawOps();
        }
    }
    region_ = {0, 0, pixelWidth_, pixelHeight_};
    partial_ = false;
}

void SdlRenderer::applyClip(const SDL_Rect& clip) {
    const SDL_Rect wanted = clip.w > 0 ? clip : SDL_Rect{0, 0, pixelWidth_, pixelHeight_};
    drawClip_ = within(wanted, region_);
    if (!partial_) {
        SDL_RenderSetClipRect(renderer_, clip.w > 0 ? &clip : nullptr);
    } else if (drawClip_.w > 0) {
        SDL_RenderSetClipRect(renderer_, &drawClip_);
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
    op.hash = hashQuad(*q.texture, op.quad, software_);
    op.bounds = within(boundsOf(op.quad), planClip_);
    SDL_Rect reached;
    if (op.bounds.w > 0 && rotation_ && onlyWhatShows_ && rotation_->reach(*q.texture, op.quad, reached)) {
        op.bounds = within(reached, op.bounds); // a turning glow changes its circle, not its square
    }
    if (op.quad.kind == SdlQuadCall::Kind::Copy && op.quad.blend == SDL_BLENDMODE_NONE) {
        op.opaque = within(wholePixels(op.quad.dst), planClip_);
    } else if (cores_ && onlyWhatShows_ && op.bounds.w > 0) {
        op.opaque = within(cores_->opaqueOf(*q.texture, op.quad), planClip_);
    }
    mix(op.hash);
    ops_.push_back(op);
}

void SdlRenderer::fillRect(const Affine& world, Size size, Color4 color) {
    if (color.a == 0) {
        return;
    }
    Op op;
    op.kind = Op::Kind::Rect;
    op.rect = planRect(world, size, color, mapping());
    if (op.rect.axisAligned && (op.rect.rect.w <= 0 || op.rect.rect.h <= 0)) {
        return; // covers no pixel's centre
    }
    op.hash = hashRect(op.rect);
    if (op.rect.axisAligned) {
        const SDL_FRect& r = op.rect.rect;
        op.bounds = within(around(r.x, r.y, r.x + r.w, r.y + r.h), planClip_);
        if (op.rect.blend == SDL_BLENDMODE_NONE) {
            op.opaque = within(wholePixels(r), planClip_);
        }
    } else {
        op.bounds = within(aroundVertices(op.rect.vertices), planClip_);
    }
    mix(op.hash);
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
    const SDL_Rect view{0, 0, pixelWidth_, pixelHeight_};
    planClip_ = op.clip.w > 0 ? within(op.clip, view) : view;
    op.hash = mixed(mixed(0xc11b, (uint64_t(uint32_t(op.clip.x)) << 32) | uint32_t(op.clip.y)),
                    (uint64_t(uint32_t(op.clip.w)) << 32) | uint32_t(op.clip.h));
    mix(op.hash);
    ops_.push_back(op);
}

void SdlRenderer::carryOut(const Op& op) {
    switch (op.kind) {
    case Op::Kind::Clip:
        applyClip(op.clip);
        return;
    case Op::Kind::Rect:
    case Op::Kind::Quad:
        break;
    }
    if (partial_ && (drawClip_.w <= 0 || !SDL_HasIntersection(&op.bounds, &drawClip_))) {
        return; // its transformed picture was kept for the frame (drawRegions)
    }
    switch (op.kind) {
    case Op::Kind::Clip:
        return;
    case Op::Kind::Rect: {
        const SdlRectCall& call = op.rect;
        ++stats_.rects;
        if (call.axisAligned && fillDirectly(call)) {
            return;
        }
        if (drawBlend_ != static_cast<int>(call.blend)) {
            SDL_SetRenderDrawBlendMode(renderer_, call.blend);
            drawBlend_ = static_cast<int>(call.blend);
        }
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
            if (!copyDirectly(transformed, call)) {
                SDL_RenderCopyF(renderer_, transformed, &call.src, &call.dst);
            }
            ++stats_.transformedCopies;
            return;
        }
    }
    if (copyDirectly(texture.sdlTexture(), call)) {
        ++stats_.copies;
        return;
    }
    // The call's bounds are already cut to what its visible pixels reach (drawTexture).
    if (rotation_ && onlyWhatShows_ &&
        rotation_->draw(texture, call, within(op.bounds, drawClip_), output_)) {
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

SDL_Surface* SdlRenderer::directOutput() const {
    // The baseline to measure against leaves every pixel to SDL.
    if (!software_ || !onlyWhatShows_ || SDL_GetRenderTarget(renderer_) || !canBlendLikeSdl()) {
        return nullptr;
    }
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* output = window ? SDL_GetWindowSurface(window) : offscreen_;
    return canBlitInto(output) && output->w >= pixelWidth_ && output->h >= pixelHeight_ ? output : nullptr;
}

bool SdlRenderer::copyDirectly(SDL_Texture* texture, const SdlQuadCall& call) {
    if (!output_ || call.kind != SdlQuadCall::Kind::Copy || call.alpha != 255 ||
        !(call.color == Color3::white()) ||
        (call.blend != SDL_BLENDMODE_NONE && call.blend != SDL_BLENDMODE_BLEND)) {
        return false;
    }
    // SDL cuts the rectangle to whole pixels; a copy of another size is scaled, which is SDL's.
    const SDL_Rect dst = wholePixels(call.dst);
    if (dst.w != call.src.w || dst.h != call.src.h) {
        return false;
    }
    int pitch = 0;
    const uint32_t* pixels = texturePixels(texture, pitch);
    if (!pixels) {
        return false;
    }
    const SDL_Rect shown = within(dst, drawClip_);
    if (shown.w <= 0 || shown.h <= 0) {
        return true;
    }
    // What SDL was asked to draw before lands first.
    SDL_RenderFlush(renderer_);
    const uint32_t* from =
        reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                          static_cast<ptrdiff_t>(call.src.y + shown.y - dst.y) * pitch) +
        (call.src.x + shown.x - dst.x);
    uint32_t* to = pixelAt(output_, shown.x, shown.y);
    if (call.blend == SDL_BLENDMODE_NONE) {
        copyPixels(from, pitch, to, output_->pitch, shown.w, shown.h, keepsAlpha(output_));
    } else {
        blendPixels(from, pitch, to, output_->pitch, shown.w, shown.h);
    }
    return true;
}

bool SdlRenderer::fillDirectly(const SdlRectCall& call) {
    if (!output_ || call.blend != SDL_BLENDMODE_BLEND || !canFillLikeSdl()) {
        return false;
    }
    // SDL cuts the rectangle to whole pixels, at least one each way.
    SDL_Rect rect = wholePixels(call.rect);
    rect.w = std::max(rect.w, 1), rect.h = std::max(rect.h, 1);
    const SDL_Rect shown = within(rect, drawClip_);
    if (shown.w <= 0 || shown.h <= 0) {
        return true;
    }
    SDL_RenderFlush(renderer_); // what SDL was asked to draw before lands first
    fillBlended(pixelAt(output_, shown.x, shown.y), output_->pitch, shown.w, shown.h, call.color,
                keepsAlpha(output_));
    return true;
}

uint64_t SdlRenderer::hashQuad(const Texture& texture, const SdlQuadCall& c, bool software) {
    uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&hash](uint64_t word) { hash = mixed(hash, word); };
    mix(texture.stamp());
    mix((uint64_t(c.kind) << 40) | (uint64_t(c.flip) << 32) | (uint64_t(c.blend) << 24) |
        (uint64_t(c.color.r) << 16) | (uint64_t(c.color.g) << 8) | c.color.b);
    mix((uint64_t(c.alpha) << 32) | uint32_t(std::lround(c.angle * 1e4)));
    mix((uint64_t(uint32_t(c.src.x)) << 32) | uint32_t(c.src.y));
    mix((uint64_t(uint32_t(c.src.w)) << 32) | uint32_t(c.src.h));
    if (software && c.kind == SdlQuadCall::Kind::Copy) {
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
    return hash;
}

uint64_t SdlRenderer::hashRect(const SdlRectCall& c) {
    uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&hash](uint64_t word) { hash = mixed(hash, word); };
    mix((uint64_t(c.axisAligned) << 40) | (uint64_t(c.blend) << 32) | (uint64_t(c.color.r) << 24) |
        (uint64_t(c.color.g) << 16) | (uint64_t(c.color.b) << 8) | c.color.a);
    if (c.axisAligned) {
        mix((bits(c.rect.x) << 32) | bits(c.rect.y));
        mix((bits(c.rect.w) << 32) | bits(c.rect.h));
        return hash;
    }
    for (const SDL_Vertex& v : c.vertices) {
        mix((bits(v.position.x) << 32) | bits(v.position.y));
    }
    return hash;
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
