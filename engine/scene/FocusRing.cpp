/*
 * Draws the ring around the focused node as one textured quad. Each draw asks Focus for the box
 * and pulse strength, widens the box by the gap and the bands, and fetches a picture of that pixel
 * size, which is painted on the CPU the first time and then kept in a shared cache. The pulse
 * changes only the quad's opacity, so it needs no repainting.
 */
#include "engine/scene/FocusRing.hpp"

#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/Texture.hpp"
#include "engine/scene/Focus.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine {
namespace {

// Design units: how far the ring stands off the focused box, and its bands from the outside in.
constexpr float kGap = 5.0f;
constexpr float kOuterDark = 2.0f;
constexpr float kRim = 5.0f;
constexpr float kInnerDark = 1.5f;
constexpr float kWidth = kOuterDark + kRim + kInnerDark;
// Corner radius: about 12 % of the shorter side, as the boxes and buttons are drawn.
constexpr float kCornerShare = 0.12f;
// Pictures kept at once; an animated box can ask for a new size every frame, so the cache needs a
// bound.
constexpr size_t kCacheMax = 16;

// Red, green, blue, in the order the pixel packing below reads them.
constexpr Uint8 kDark[3] = {0x2B, 0x21, 0x40};
constexpr Uint8 kGold[3] = {0xF4, 0xD3, 0x5E};

std::map<std::pair<int, int>, RefPtr<Texture>>& cache() {
    static std::map<std::pair<int, int>, RefPtr<Texture>> c;
    return c;
}

// Signed distance (pixels) from a point to the outline of a rounded rectangle; negative inside.
float roundedDistance(float x, float y, float w, float h, float r) {
    // Measured from the centre of the nearest corner's circle. For a 10 by 10 box with radius 2,
    // the point (5, 5) gives -3 on both axes and a result of -5: five pixels deep.
    const float qx = std::fabs(x - w / 2) - (w / 2 - r);
    const float qy = std::fabs(y - h / 2) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Coverage of a band [from, to] of depths (pixels inward from the outer edge), anti-aliased.
float band(float depth, float from, float to) {
    // The half pixel spreads each edge over one pixel: for a band from 0 to 4, depth -0.5 gives 0,
    // depth 0 gives 0.5 and depth 0.5 gives 1.
    return std::clamp(std::min(depth - from, to - depth) + 0.5f, 0.0f, 1.0f);
}

// The cache owns the returned texture, so the pointer holds only until the cache is emptied. Null
// means that the surface or the texture could not be made.
Texture* ringPicture(int w, int h, float pixelsPerUnit) {
    auto& c = cache();
    const auto key = std::make_pair(w, h);
    if (auto it = c.find(key); it != c.end()) {
        return it->second.get();
    }
    if (c.size() >= kCacheMax) {
        c.clear();
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        return nullptr;
    }
    const float outer = kOuterDark * pixelsPerUnit, rim = kRim * pixelsPerUnit;
    const float inner = kInnerDark * pixelsPerUnit;
    // The radius is never less than the bands together. At 2 pixels per unit they take 4 + 10 + 3
    // = 17, so a picture 134 high uses 17 rather than 16.08.
    const float radius = std::max(kCornerShare * static_cast<float>(std::min(w, h)), outer + rim + inner);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Sampled at the pixel's centre, with the sign turned so that depth grows inward.
            const float depth = -roundedDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                                 static_cast<float>(w), static_cast<float>(h), radius);
            const float dark = std::max(band(depth, 0, outer), band(depth, outer + rim, outer + rim + inner));
            const float gold = band(depth, outer, outer + rim);
            const float alpha = std::max(dark, gold);
            // Pixels outside the outline and deeper than the bands stay fully transparent, so the
            // node shows through the middle.
            Uint32 argb = 0;
            if (alpha > 0.0f) {
                // Where dark and gold cover a pixel equally, mix is 0.5 and red becomes 144,
                // halfway from 43 to 244.
                const float mix = gold / std::max(dark + gold, 1e-3f);
                auto channel = [&](int i) {
                    return static_cast<Uint32>(std::lround(kDark[i] + (kGold[i] - kDark[i]) * mix));
                };
                argb = static_cast<Uint32>(std::lround(alpha * 255.0f)) << 24 | channel(0) << 16 |
                       channel(1) << 8 | channel(2);
            }
            // The pitch counts bytes and may include padding, so rows are stepped by it and not by
            // the width.
            pixels[y * (s->pitch / 4) + x] = argb;
        }
    }
    Texture* t = Texture::createFromSurface(s, false);
    SDL_FreeSurface(s);
    // A failure isn't cached, so the next draw tries again.
    if (t) {
        c[key] = t;
    }
    return t;
}

} // namespace

void FocusRing::draw(Renderer& renderer) {
    Rect box;
    float strength = 0.0f;
    if (!Focus::ring(box, strength)) {
        return;
    }
    // 5 + 8.5 = 13.5 units on each side: a 100 by 40 box gets a 127 by 67 ring.
    const float pad = kGap + kWidth;
    const float w = box.size.width + 2 * pad, h = box.size.height + 2 * pad;
    const float ppu = renderer.pixelsPerUnit();
    // Sized in real pixels so the bands stay sharp, and at least 1 so that the surface is never
    // empty.
    const int pw = std::max(1, static_cast<int>(std::lround(w * ppu)));
    const int ph = std::max(1, static_cast<int>(std::lround(h * ppu)));
    Texture* picture = ringPicture(pw, ph, ppu);
    if (!picture) {
        return;
    }
    TextureQuad quad;
    quad.texture = picture;
    quad.srcW = pw;
    quad.srcH = ph;
    quad.width = w;
    quad.height = h;
    quad.world.tx = box.minX() - pad;
    quad.world.ty = box.minY() - pad;
    // The pulse: between 70 % and full strength, never gone.
    quad.opacity = static_cast<uint8_t>(std::lround(255.0f * (0.7f + 0.3f * strength)));
    renderer.drawTexture(quad);
}

void FocusRing::clear() {
    // The next visible ring paints its picture anew.
    cache().clear();
}

} // namespace engine
