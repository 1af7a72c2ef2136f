#include "engine/drawing/SdlDrawCall.hpp"

#include "engine/drawing/Texture.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kAxisTolerance = 1e-3f;
// Texels kept around the visible part of a cut picture, so smoothing sees the same neighbours.
constexpr float kCutMargin = 2.0f;
// A cut falls on multiples of this many texels: a picture swinging across the view's edge keeps
// the same cut for a while, and what is made from it (a source read back, a turned copy) with it.
constexpr float kCutStep = 16.0f;

// Removes the float noise that rotating corners adds, so a quad lands on the same pixels as a
// hand-written copy with the same rectangle and angle.
float snap(float v) {
    return std::round(v * 1024.0f) / 1024.0f;
}

// The pixel edge nearest to v (halves go up, so a rectangle keeps its whole width wherever it lies).
// Calls hand SDL whole pixels: it would cut a corner towards zero and a size down, each on its own,
// so two pictures or fills sharing an edge left of the view would overlap by a column.
float nearestEdge(float v) {
    return std::floor(v + 0.5f);
}

// A quad on screen: the pixel position of its top-left corner and the edges along its x and y.
struct ScreenQuad {
    SDL_FPoint p0;
    float exX, exY, eyX, eyY;
};

// Cuts a rotated quad to the texels that can reach the visible pixel rectangle. False when none can.
bool cutToVisible(ScreenQuad& s, SDL_Rect& src, bool flipX, bool flipY, const SDL_FRect& visible) {
    const float w = static_cast<float>(src.w), h = static_cast<float>(src.h);
    const float ax = s.exX / w, ay = s.exY / w, bx = s.eyX / h, by = s.eyY / h; // per texel
    const float det = ax * by - ay * bx;
    if (det == 0.0f) {
        return false;
    }
    float u0 = w, u1 = 0, v0 = h, v1 = 0;
    for (const SDL_FPoint c : {SDL_FPoint{visible.x, visible.y}, SDL_FPoint{visible.x + visible.w, visible.y},
                               SDL_FPoint{visible.x, visible.y + visible.h},
                               SDL_FPoint{visible.x + visible.w, visible.y + visible.h}}) {
        const float dx = c.x - s.p0.x, dy = c.y - s.p0.y;
        const float u = (dx * by - dy * bx) / det, v = (ax * dy - ay * dx) / det;
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
    auto down = [](float v) { return std::floor((v - kCutMargin) / kCutStep) * kCutStep; };
    auto up = [](float v) { return std::ceil((v + kCutMargin) / kCutStep) * kCutStep; };
    u0 = std::max(0.0f, down(u0)), u1 = std::min(w, up(u1));
    v0 = std::max(0.0f, down(v0)), v1 = std::min(h, up(v1));
    if (u1 <= u0 || v1 <= v0) {
        return false;
    }
    if (u0 == 0 && v0 == 0 && u1 == w && v1 == h) {
        return true;
    }
    s.p0 = {s.p0.x + ax * u0 + bx * v0, s.p0.y + ay * u0 + by * v0};
    s.exX = ax * (u1 - u0), s.exY = ay * (u1 - u0);
    s.eyX = bx * (v1 - v0), s.eyY = by * (v1 - v0);
    // A mirrored picture shows its source from the other side.
    const int x0 = static_cast<int>(flipX ? w - u1 : u0), y0 = static_cast<int>(flipY ? h - v1 : v0);
    src = {src.x + x0, src.y + y0, static_cast<int>(u1 - u0), static_cast<int>(v1 - v0)};
    return true;
}

} // namespace

SdlQuadCall planQuad(const TextureQuad& q, const PixelMapping& m, const Rect& visible) {
    SdlQuadCall call;
    if (!q.texture || q.opacity == 0 || q.srcW <= 0 || q.srcH <= 0) {
        return call;
    }
    const SDL_FPoint p0 = m.toPixels(q.world.apply({0, q.height}));
    const SDL_FPoint p1 = m.toPixels(q.world.apply({q.width, q.height}));
    const SDL_FPoint p2 = m.toPixels(q.world.apply({0, 0}));
    ScreenQuad s{p0, p1.x - p0.x, p1.y - p0.y, p2.x - p0.x, p2.y - p0.y};
    call.src = {q.srcX, q.srcY, q.srcW, q.srcH};
    call.color = q.color;
    call.alpha = q.opacity;
    call.blend = (q.sourceOpaque && q.opacity == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);

    if (std::fabs(s.exY) < kAxisTolerance && std::fabs(s.eyX) < kAxisTolerance) {
        if (s.exX < 0) {
            flip ^= SDL_FLIP_HORIZONTAL;
        }
        if (s.eyY < 0) {
            flip ^= SDL_FLIP_VERTICAL;
        }
        const float x0 = nearestEdge(std::min(p0.x, p0.x + s.exX)),
                    x1 = nearestEdge(std::max(p0.x, p0.x + s.exX));
        const float y0 = nearestEdge(std::min(p0.y, p0.y + s.eyY)),
                    y1 = nearestEdge(std::max(p0.y, p0.y + s.eyY));
        if (x1 <= x0 || y1 <= y0) {
            return call; // covers no pixel's centre
        }
        call.dst = {x0, y0, x1 - x0, y1 - y0};
        call.kind = flip == 0 ? SdlQuadCall::Kind::Copy : SdlQuadCall::Kind::CopyEx;
        call.flip = static_cast<SDL_RendererFlip>(flip);
        return call;
    }
    const float sx = std::sqrt(s.exX * s.exX + s.exY * s.exY);
    const float sy = std::sqrt(s.eyX * s.eyX + s.eyY * s.eyY);
    if (std::fabs(s.exX * s.eyX + s.exY * s.eyY) < kAxisTolerance * sx * sy) {
        // Rotation (with scale and maybe a mirror): one copy with angle about the quad's centre.
        const SDL_FPoint a = m.toPixels({visible.minX(), visible.maxY()});
        const SDL_FPoint b = m.toPixels({visible.maxX(), visible.minY()});
        if (!cutToVisible(s, call.src, q.flipX, q.flipY, {a.x, a.y, b.x - a.x, b.y - a.y})) {
            return call;
        }
        if (s.exX * s.eyY - s.exY * s.eyX < 0) {
            flip ^= SDL_FLIP_VERTICAL;
        }
        const float cx = snap(s.p0.x + (s.exX + s.eyX) * 0.5f), cy = snap(s.p0.y + (s.exY + s.eyY) * 0.5f);
        const float w = snap(std::sqrt(s.exX * s.exX + s.exY * s.exY));
        const float h = snap(std::sqrt(s.eyX * s.eyX + s.eyY * s.eyY));
        call.kind = SdlQuadCall::Kind::CopyEx;
        call.dst = {cx - w * 0.5f, cy - h * 0.5f, w, h};
        call.angle = std::round(std::atan2(s.exY, s.exX) * 180.0 / M_PI * 1e4) / 1e4;
        call.flip = static_cast<SDL_RendererFlip>(flip);
        return call;
    }
    // Sheared: only triangles can draw it; the colour rides on the vertices.
    const float tw = static_cast<float>(q.texture->width()), th = static_cast<float>(q.texture->height());
    float u0 = q.srcX / tw, u1 = (q.srcX + q.srcW) / tw, v0 = q.srcY / th, v1 = (q.srcY + q.srcH) / th;
    if (q.flipX) {
        std::swap(u0, u1);
    }
    if (q.flipY) {
        std::swap(v0, v1);
    }
    const SDL_Color c{q.color.r, q.color.g, q.color.b, q.opacity};
    call.kind = SdlQuadCall::Kind::Geometry;
    call.vertices[0] = {p0, c, {u0, v0}};
    call.vertices[1] = {p1, c, {u1, v0}};
    call.vertices[2] = {p2, c, {u0, v1}};
    call.vertices[3] = {{p1.x + s.eyX, p1.y + s.eyY}, c, {u1, v1}};
    call.color = Color3::white();
    call.alpha = 255;
    call.blend = SDL_BLENDMODE_BLEND;
    return call;
}

namespace {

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

SDL_Rect wholePixels(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

SdlQuadCall::Kind drawQuadCall(SDL_Renderer* renderer, Texture& texture, const SdlQuadCall& call) {
    switch (call.kind) {
    case SdlQuadCall::Kind::None:
        break;
    case SdlQuadCall::Kind::Copy:
        setTextureState(texture, call.color, call.alpha, call.blend);
        SDL_RenderCopyF(renderer, texture.sdlTexture(), &call.src, &call.dst);
        break;
    case SdlQuadCall::Kind::CopyEx:
        setTextureState(texture, call.color, call.alpha, call.blend);
        SDL_RenderCopyExF(renderer, texture.sdlTexture(), &call.src, &call.dst, call.angle, nullptr,
                          call.flip);
        break;
    case SdlQuadCall::Kind::Geometry:
        setTextureState(texture, call.color, call.alpha, call.blend);
        SDL_RenderGeometry(renderer, texture.sdlTexture(), call.vertices, 4, kQuadIndices, 6);
        break;
    }
    return call.kind;
}

SdlRectCall planRect(const Affine& world, Size size, Color4 color, const PixelMapping& m) {
    SdlRectCall call;
    const SDL_FPoint p0 = m.toPixels(world.apply({0, size.height}));
    const SDL_FPoint p1 = m.toPixels(world.apply({size.width, size.height}));
    const SDL_FPoint p2 = m.toPixels(world.apply({0, 0}));
    call.color = {color.r, color.g, color.b, color.a};
    call.blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (std::fabs(p1.y - p0.y) < kAxisTolerance && std::fabs(p2.x - p0.x) < kAxisTolerance) {
        const float x0 = nearestEdge(std::min(p0.x, p1.x)), x1 = nearestEdge(std::max(p0.x, p1.x));
        const float y0 = nearestEdge(std::min(p0.y, p2.y)), y1 = nearestEdge(std::max(p0.y, p2.y));
        call.rect = {x0, y0, x1 - x0, y1 - y0};
        return call;
    }
    call.axisAligned = false;
    call.vertices[0] = {p0, call.color, {0, 0}};
    call.vertices[1] = {p1, call.color, {0, 0}};
    call.vertices[2] = {p2, call.color, {0, 0}};
    call.vertices[3] = {{p1.x + (p2.x - p0.x), p1.y + (p2.y - p0.y)}, call.color, {0, 0}};
    return call;
}

} // namespace engine
