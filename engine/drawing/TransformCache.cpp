/*
 * Replaces repeated rotated, mirrored or scaled draws by plain copies of a picture transformed
 * once. substitute() notes a new transform in a fixed table and leaves the call to SDL; when the
 * same key comes again in the next frame, the picture is made and the call rewritten to copy it.
 * beginFrame() counts frames and drops entries that went a whole frame without being drawn or
 * kept. An entry holds a reference on its source texture, and bytes_ follows the size of the made
 * pictures, so drop() has to undo both.
 */
#include "engine/drawing/TransformCache.hpp"

#include "engine/drawing/PlainSource.hpp"
#include "engine/drawing/TargetScope.hpp"
#include "engine/drawing/Texture.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

bool isTransformedCall(const SdlQuadCall& call) {
    if (call.kind == SdlQuadCall::Kind::CopyEx) {
        return true;
    }
    // SDL cuts the destination size to whole pixels: that is what it compares with the source.
    return call.kind == SdlQuadCall::Kind::Copy &&
           (static_cast<int>(call.dst.w) != call.src.w || static_cast<int>(call.dst.h) != call.src.h);
}

SDL_BlendMode transformedBlend(const SdlQuadCall& call) {
    return call.angle != 0.0 ? SDL_BLENDMODE_BLEND : call.blend;
}

namespace {

// SDL's software renderer truncates destination rectangles to whole pixels and rotates about the
// centre of the float rectangle; the made picture keeps the truncated rectangle at a whole-pixel
// offset inside it, so copying it lands every pixel where SDL's own transform would.
TransformedPicture placementOf(const SdlQuadCall& call) {
    const int w = static_cast<int>(call.dst.w), h = static_cast<int>(call.dst.h);
    TransformedPicture p;
    if (call.angle == 0.0) {
        // A destination thinner than one pixel is cut to 0, and SDL refuses to create a texture
        // with a zero side, hence at least 1.
        p.width = std::max(1, w), p.height = std::max(1, h);
        return p;
    }
    // The rotated box, and two pixels of margin for the smoothed edges.
    const double a = call.angle * M_PI / 180.0, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    // Half the growth of the box goes on either side: 100 x 100 at 45 degrees spans 141.42, so the
    // offset is ceil(20.71) + 2 = 23 and the picture is 146 wide. A wide quad turned upright can
    // give a negative offsetX.
    p.offsetX = static_cast<int>(std::ceil((call.dst.w * c + call.dst.h * s - w) * 0.5)) + 2;
    p.offsetY = static_cast<int>(std::ceil((call.dst.w * s + call.dst.h * c - h) * 0.5)) + 2;
    p.width = w + 2 * p.offsetX, p.height = h + 2 * p.offsetY;
    return p;
}

} // namespace

TransformedPicture makeTransformedPicture(SDL_Renderer* renderer, SDL_Texture* source,
                                          const SdlQuadCall& call) {
    TransformedPicture p = placementOf(call);
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, p.width, p.height);
    if (!picture) {
        return {};
    }
    // Kept in a picture whose pixels can be read, so that copying it can skip SDL (SoftwareBlit).
    SDL_Texture* readable =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, p.width, p.height);
    bool read = false;
    {
        const TargetScope into(renderer, picture);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // The rotated quad keeps its fractional size, since SDL turns it about the centre of that
        // size; a straight one fills the whole picture.
        const SDL_FRect dst{static_cast<float>(p.offsetX), static_cast<float>(p.offsetY),
                            call.angle == 0.0 ? static_cast<float>(p.width) : call.dst.w,
                            call.angle == 0.0 ? static_cast<float>(p.height) : call.dst.h};
        {
            const PlainSource plain(source);
            SDL_RenderCopyExF(renderer, source, &call.src, &dst, call.angle, nullptr, call.flip);
        }
        void* pixels = nullptr;
        int pitch = 0;
        // Reading has to happen inside this scope, while the picture is still the render target.
        if (readable && SDL_LockTexture(readable, nullptr, &pixels, &pitch) == 0) {
            read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
            SDL_UnlockTexture(readable);
        }
    }
    // After a successful read the streaming copy becomes the result and the target is destroyed;
    // otherwise the target stays the result.
    if (read) {
        std::swap(picture, readable);
    }
    if (readable) {
        SDL_DestroyTexture(readable);
    }
    p.texture = picture;
    return p;
}

void copyTransformedInstead(SdlQuadCall& call, const TransformedPicture& picture) {
    // The position is cut to whole pixels before the offset is taken off: x 50.7 with offset 23
    // gives 27.
    call.dst = {static_cast<float>(static_cast<int>(call.dst.x) - picture.offsetX),
                static_cast<float>(static_cast<int>(call.dst.y) - picture.offsetY),
                static_cast<float>(picture.width), static_cast<float>(picture.height)};
    // Has to come before the angle is reset below, or a rotated picture would lose its blending.
    call.blend = transformedBlend(call);
    call.kind = SdlQuadCall::Kind::Copy;
    call.src = {0, 0, picture.width, picture.height};
    call.angle = 0.0;
    call.flip = SDL_FLIP_NONE;
}

bool TransformCache::Key::operator==(const Key& o) const {
    return texture == o.texture && stamp == o.stamp && src.x == o.src.x && src.y == o.src.y &&
           src.w == o.src.w && src.h == o.src.h && width == o.width && height == o.height &&
           angle == o.angle && flip == o.flip;
}

TransformCache::~TransformCache() {
    clear();
}

// Sizes and angles become integers so that tiny float differences still match: 10.5 pixels gives
// 672, 12.5 degrees gives 125000. Colour, alpha and blending are left out, as use() sets them for
// the copy.
TransformCache::Key TransformCache::keyOf(Texture& texture, const SdlQuadCall& call) {
    return {&texture,
            texture.stamp(),
            call.src,
            static_cast<int>(std::lround(call.dst.w * 64.0f)),
            static_cast<int>(std::lround(call.dst.h * 64.0f)),
            static_cast<int>(std::lround(call.angle * 1e4)),
            static_cast<int>(call.flip)};
}

void TransformCache::keep(Texture& texture, const SdlQuadCall& call) {
    if (!isTransformedCall(call)) {
        return;
    }
    const Key key = keyOf(texture, call);
    for (Entry& e : table_) {
        if (e.key.texture && e.key == key) {
            e.lastFrame = frame_;
            return;
        }
    }
}

SDL_Texture* TransformCache::substitute(Texture& texture, SdlQuadCall& call) {
    if (!isTransformedCall(call)) {
        return nullptr;
    }
    const Key key = keyOf(texture, call);
    Entry* vacant = nullptr;
    for (Entry& e : table_) {
        if (e.key.texture && e.key == key) {
            e.lastFrame = frame_;
            // A second draw within the first frame still goes to SDL. If making fails, the entry
            // stays without a picture and the next such call tries again.
            if (!e.picture.texture && (e.firstFrame == frame_ || !make(e, texture, call))) {
                return nullptr;
            }
            return use(e, call);
        }
        if (!vacant && !e.key.texture) {
            vacant = &e;
        }
    }
    if (vacant) {
        texture.retain();
        vacant->key = key;
        vacant->firstFrame = vacant->lastFrame = frame_;
    }
    return nullptr;
}

bool TransformCache::make(Entry& e, Texture& texture, const SdlQuadCall& call) {
    const TransformedPicture p = makeTransformedPicture(renderer_, texture.sdlTexture(), call);
    const size_t size = static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4;
    // A picture that would pass the budget is destroyed again and bytes_ stays as it was. One of
    // 146 x 146 counts 85264 bytes.
    if (!p.texture || bytes_ + size > kByteBudget) {
        if (p.texture) {
            SDL_DestroyTexture(p.texture);
        }
        return false;
    }
    e.picture = p;
    // These are the modulation values of a new SDL texture; -1 equals no SDL blend mode, so the
    // first use() sets the blending.
    e.colorMod = 0xffffff;
    e.alphaMod = 255;
    e.blend = -1;
    bytes_ += size;
    return true;
}

SDL_Texture* TransformCache::use(Entry& e, SdlQuadCall& call) {
    copyTransformedInstead(call, e.picture);
    SDL_Texture* t = e.picture.texture;
    const uint32_t rgb = (uint32_t(call.color.r) << 16) | (uint32_t(call.color.g) << 8) | call.color.b;
    if (e.colorMod != rgb) {
        SDL_SetTextureColorMod(t, call.color.r, call.color.g, call.color.b);
        e.colorMod = rgb;
    }
    if (e.alphaMod != call.alpha) {
        SDL_SetTextureAlphaMod(t, call.alpha);
        e.alphaMod = call.alpha;
    }
    if (e.blend != static_cast<int>(call.blend)) {
        SDL_SetTextureBlendMode(t, call.blend);
        e.blend = static_cast<int>(call.blend);
    }
    return t;
}

void TransformCache::beginFrame() {
    ++frame_;
    for (Entry& e : table_) {
        // An entry last drawn in frame 5 survives the start of frame 6 and is dropped at the start
        // of frame 7.
        if (e.key.texture && e.lastFrame + 1 < frame_) {
            drop(e);
        }
    }
}

void TransformCache::drop(Entry& e) {
    if (e.picture.texture) {
        SDL_DestroyTexture(e.picture.texture);
        bytes_ -= static_cast<size_t>(e.picture.width) * static_cast<size_t>(e.picture.height) * 4;
    }
    // Gives back the reference taken in substitute(); this has to come before the reset, which
    // forgets the pointer.
    e.key.texture->release();
    e = Entry{};
}

void TransformCache::clear() {
    for (Entry& e : table_) {
        if (e.key.texture) {
            drop(e);
        }
    }
}

} // namespace engine
