/*
 * Draws a scaled or rotated picture once into a texture of its own, so that later frames can copy
 * it plainly. substitute() looks a call up by source and transform: the first sighting only claims
 * a vacant entry, and the picture is made when the same call comes back in a later frame. On a hit
 * the call is rewritten in place and the texture to draw is returned; on null the call is
 * untouched. beginFrame() has to run once per frame, as it advances the counter behind this and
 * drops entries that fell out of use. An occupied entry holds a reference to its source texture.
 */
#include "engine/TransformCache.hpp"

#include "engine/Texture.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// CopyEx counts even with no angle or flip, while a plain Copy counts only if its size changes by
// more than a thousandth of a pixel.
bool isTransformedCall(const SdlQuadCall& call) {
    if (call.kind == SdlQuadCall::Kind::CopyEx) {
        return true;
    }
    return call.kind == SdlQuadCall::Kind::Copy &&
           (std::fabs(call.dst.w - static_cast<float>(call.src.w)) > 1e-3f ||
            std::fabs(call.dst.h - static_cast<float>(call.src.h)) > 1e-3f);
}

// A rotated picture has transparent corners inside its bounding box, so it is blended whatever
// mode the call had.
SDL_BlendMode transformedBlend(const SdlQuadCall& call) {
    return call.angle != 0.0 ? SDL_BLENDMODE_BLEND : call.blend;
}

TransformedPicture makeTransformedPicture(SDL_Renderer* renderer, Texture& source, const SdlQuadCall& call) {
    // Unrotated pictures keep their exact size (an opaque one stays opaque); rotated ones get their
    // bounding box and a pixel of margin for the smoothed edges.
    const bool rotated = call.angle != 0.0;
    const double a = call.angle * M_PI / 180.0;
    const double w = call.dst.w, h = call.dst.h;
    TransformedPicture p;
    // For 100 x 50 at 30 degrees the width is 86.6 + 25 = 111.6, rounded up to 112 and then 114
    // with the margin; the height is 50 + 43.3 = 93.3, giving 96.
    p.width = rotated ? static_cast<int>(std::ceil(std::fabs(w * std::cos(a)) + std::fabs(h * std::sin(a)))) + 2
                      : std::max(1, static_cast<int>(std::lround(w)));
    p.height = rotated ? static_cast<int>(std::ceil(std::fabs(w * std::sin(a)) + std::fabs(h * std::cos(a)))) + 2
                       : std::max(1, static_cast<int>(std::lround(h)));
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, p.width, p.height);
    if (!picture) {
        return {};
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, picture);
    // Clearing to zero alpha keeps the parts of the box that the source does not cover invisible.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // The source's own pixels, copied as they are: modulation and blending happen when the made
    // picture is drawn, as SDL itself does them after transforming.
    SDL_Texture* s = source.sdlTexture();
    SDL_SetTextureColorMod(s, 255, 255, 255);
    SDL_SetTextureAlphaMod(s, 255);
    // Blending onto the clear target would multiply the colours by alpha here, and drawing the
    // result would do so a second time.
    SDL_SetTextureBlendMode(s, SDL_BLENDMODE_NONE);
    // A rotated source is centred in the box, since SDL turns it about the middle of dst when no
    // centre is given. A width of 100 in a box of 114 starts at x = 7.
    const SDL_FRect dst = rotated ? SDL_FRect{static_cast<float>(p.width) * 0.5f - call.dst.w * 0.5f,
                                              static_cast<float>(p.height) * 0.5f - call.dst.h * 0.5f,
                                              call.dst.w, call.dst.h}
                                  : SDL_FRect{0, 0, static_cast<float>(p.width), static_cast<float>(p.height)};
    SDL_RenderCopyExF(renderer, s, &call.src, &dst, call.angle, nullptr, call.flip);
    SDL_SetRenderTarget(renderer, previous);
    // Puts back the modulation on record in the Texture, so that the record and the SDL texture
    // agree again.
    const uint32_t rgb = source.appliedColorMod;
    SDL_SetTextureColorMod(s, uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
    SDL_SetTextureAlphaMod(s, source.appliedAlphaMod);
    if (source.appliedBlend >= 0) {
        SDL_SetTextureBlendMode(s, static_cast<SDL_BlendMode>(source.appliedBlend));
    }
    p.texture = picture;
    return p;
}

void copyTransformedInstead(SdlQuadCall& call, const TransformedPicture& picture) {
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    if (call.angle != 0.0) {
        // Rotated about the centre of the destination rectangle.
        const float cx = call.dst.x + call.dst.w * 0.5f, cy = call.dst.y + call.dst.h * 0.5f;
        // A 100 x 50 rectangle at (10, 20) has its centre at (60, 45), so a 114 x 96 picture goes
        // to (3, -3).
        call.dst = {cx - w * 0.5f, cy - h * 0.5f, w, h};
    } else {
        call.dst.w = w, call.dst.h = h;
    }
    // Must come before the angle is reset below, because transformedBlend() reads it.
    call.blend = transformedBlend(call);
    call.kind = SdlQuadCall::Kind::Copy;
    call.src = {0, 0, picture.width, picture.height};
    call.angle = 0.0;
    call.flip = SDL_FLIP_NONE;
}

bool TransformCache::Key::operator==(const Key& o) const {
    return texture == o.texture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
           src.h == o.src.h && width == o.width && height == o.height && angle == o.angle && flip == o.flip;
}

TransformCache::~TransformCache() {
    // Has to happen while the renderer still exists, as SDL frees a renderer's textures along with
    // it.
    clear();
}

SDL_Texture* TransformCache::substitute(Texture& texture, SdlQuadCall& call) {
    if (!isTransformedCall(call)) {
        return nullptr;
    }
    // Sizes are kept in 1/64 pixel and the angle in 1/10000 degree, so tiny float differences
    // still match: a width of 33.4 becomes 2138. Position, colour, alpha and blend are left out
    // because they are applied when the picture is drawn.
    const Key key{&texture,
                  call.src,
                  static_cast<int>(std::lround(call.dst.w * 64.0f)),
                  static_cast<int>(std::lround(call.dst.h * 64.0f)),
                  static_cast<int>(std::lround(call.angle * 1e4)),
                  static_cast<int>(call.flip)};
    Entry* vacant = nullptr;
    for (Entry& e : table_) {
        if (e.key.texture && e.key == key) {
            e.lastFrame = frame_;
            // Without a picture yet, nothing is made in the frame of the first sighting, which
            // spares the cost for transforms that change each frame. A failed make() leaves the
            // entry in place, to be tried again on the next call.
            if (!e.picture.texture && (e.firstFrame == frame_ || !make(e, texture, call))) {
                return nullptr;
            }
            return use(e, call);
        }
        // The scan goes on after a vacant entry is found, since a match may sit further along.
        if (!vacant && !e.key.texture) {
            vacant = &e;
        }
    }
    // With the table full nothing is evicted; the caller simply draws the call as it is.
    if (vacant) {
        texture.retain();
        vacant->key = key;
        vacant->firstFrame = vacant->lastFrame = frame_;
    }
    return nullptr;
}

bool TransformCache::make(Entry& e, Texture& texture, const SdlQuadCall& call) {
    const TransformedPicture p = makeTransformedPicture(renderer_, texture, call);
    const size_t size = static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4;
    // The budget counts 4 bytes per pixel, so 114 x 96 costs 43776. A picture that would exceed it
    // is destroyed at once and bytes_ stays as it was.
    if (!p.texture || bytes_ + size > kByteBudget) {
        if (p.texture) {
            SDL_DestroyTexture(p.texture);
        }
        return false;
    }
    e.picture = p;
    // These match the state of a fresh SDL texture, so use() can skip needless calls. The -1
    // equals no blend mode and forces the first use() to set one.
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
        // An entry used in frame 5 survives the start of frame 6, to be asked for again, and is
        // dropped at the start of frame 7 if it was not.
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
    // The source is released before the reset, which wipes the pointer to it. Callers must pass an
    // occupied entry.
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

size_t TransformCache::entries() const {
    size_t n = 0;
    for (const Entry& e : table_) {
        // Counts made pictures; entries that are only claimed do not show up.
        n += e.picture.texture != nullptr;
    }
    return n;
}

} // namespace engine
