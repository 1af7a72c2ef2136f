/*
 * Draws textured quads and filled rectangles, given in design units with y upwards, through SDL,
 * whose pixels count y downwards. Three corners of each shape go through its world transform and
 * toPixels, and the edges between them decide which SDL call can draw it. Texture modulation and
 * blend modes are remembered to avoid repeating SDL state calls. Clips form a stack whose first
 * entry is the whole view. A frame runs from beginFrame, which resets the statistics and clips, to
 * endFrame, which presents it.
 */
#include "engine/SdlRenderer.hpp"

#include "engine/Texture.hpp"

#include <SDL.h>
#include <cmath>

namespace engine {
namespace {

Renderer*& currentRenderer() {
    static Renderer* r = nullptr;
    return r;
}

// Serves two tests: as a distance in pixels when checking for axis-aligned edges, and as a cosine
// when checking for a right angle, where it allows about 0.06 degrees of deviation.
constexpr float kAxisTolerance = 1e-3f;

// Removes the float noise that rotating corners adds, so a quad lands on the same pixels as a
// hand-written copy with the same rectangle and angle.
float snap(float v) {
    // Rounds to the nearest 1/1024 pixel: 99.9998 becomes 102400 / 1024 = 100.
    return std::round(v * 1024.0f) / 1024.0f;
}

// The applied values are stored on the texture itself. Code that changes the SDL texture's
// modulation or blend mode must go through here or update those fields, or a later call will skip
// a change that is needed.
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
    // Also creates the first clip entry, which visibleWorldRect and pushClip rely on: the stack
    // must never be empty.
    setOutputSize(pixelWidth, pixelHeight, designHeight);
}

SdlRenderer::~SdlRenderer() {
    // A renderer that has already been replaced as the current one must not clear its successor.
    if (Renderer::current() == this) {
        Renderer::setCurrent(nullptr);
    }
}

void SdlRenderer::setOutputSize(int pixelWidth, int pixelHeight, float designHeight) {
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    designHeight_ = designHeight;
    scale_ = static_cast<float>(pixelHeight) / designHeight;
    // The height in units is fixed and the width follows the window: 1920 x 1080 pixels at 720
    // units gives scale 1.5 and a view 1280 units wide. Clips still pushed are dropped, so resize
    // between frames.
    clipWorld_.assign(1, Rect(0, 0, static_cast<float>(pixelWidth) / scale_, designHeight));
}

void SdlRenderer::beginFrame(Color4 clear) {
    stats_ = {};
    // Drops clips that the previous frame left pushed but keeps the whole view.
    clipWorld_.resize(1);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::drawTexture(const TextureQuad& q) {
    if (!q.texture || q.opacity == 0 || q.srcW <= 0 || q.srcH <= 0) {
        return;
    }
    // Screen positions of the texture's top-left, top-right and bottom-left corners.
    const Px p0 = toPixels(q.world.apply({0, q.height}));
    const Px p1 = toPixels(q.world.apply({q.width, q.height}));
    const Px p2 = toPixels(q.world.apply({0, 0}));
    const float exX = p1.x - p0.x, exY = p1.y - p0.y; // along the texture's x
    const float eyX = p2.x - p0.x, eyY = p2.y - p0.y; // along the texture's y (down)
    const SDL_Rect src{q.srcX, q.srcY, q.srcW, q.srcH};
    const SDL_BlendMode blend =
        (q.sourceOpaque && q.opacity == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);

    if (std::fabs(exY) < kAxisTolerance && std::fabs(eyX) < kAxisTolerance) {
        SDL_FRect dst{p0.x, p0.y, exX, eyY};
        // A negative size means the world transform mirrors the quad. With p0.x = 300 and exX =
        // -100, the rectangle becomes x = 200, w = 100 and the horizontal flip is toggled.
        // Toggling lets a mirror cancel a flipX already set, which returns the quad to the plain
        // copy. A half turn toggles both flips.
        if (dst.w < 0) {
            dst.x += dst.w, dst.w = -dst.w, flip ^= SDL_FLIP_HORIZONTAL;
        }
        if (dst.h < 0) {
            dst.y += dst.h, dst.h = -dst.h, flip ^= SDL_FLIP_VERTICAL;
        }
        setTextureState(*q.texture, q.color, q.opacity, blend);
        if (flip == 0) {
            SDL_RenderCopyF(renderer_, q.texture->sdlTexture(), &src, &dst);
            ++stats_.copies;
        } else {
            SDL_RenderCopyExF(renderer_, q.texture->sdlTexture(), &src, &dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
            ++stats_.rotatedCopies;
        }
        return;
    }
    const float sx = std::sqrt(exX * exX + exY * exY);
    const float sy = std::sqrt(eyX * eyX + eyY * eyY);
    // The dot product of the edges, compared with the product of their lengths, is the cosine of
    // the angle between them; near zero the quad is still a rectangle.
    if (std::fabs(exX * eyX + exY * eyY) < kAxisTolerance * sx * sy) {
        // Rotation (with scale and maybe a mirror): one copy with angle about the quad's centre.
        const float cross = exX * eyY - exY * eyX;
        // With y downwards an unmirrored quad has a positive cross product. The angle follows the
        // top edge, so a mirror is expressed as a vertical flip.
        if (cross < 0) {
            flip ^= SDL_FLIP_VERTICAL;
        }
        const float cx = snap(p0.x + (exX + eyX) * 0.5f), cy = snap(p0.y + (exY + eyY) * 0.5f);
        const float w = snap(sx), h = snap(sy);
        // SDL rotates about the centre of dst when given no pivot, so the unrotated rectangle is
        // built around the quad's centre.
        const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
        // Because y points down, atan2 yields the clockwise degrees SDL expects: a top edge
        // running straight down gives 90. Rounding to 1/10000 degree removes float noise.
        const double angle = std::round(std::atan2(exY, exX) * 180.0 / M_PI * 1e4) / 1e4;
        setTextureState(*q.texture, q.color, q.opacity, blend);
        SDL_RenderCopyExF(renderer_, q.texture->sdlTexture(), &src, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        ++stats_.rotatedCopies;
        return;
    }
    // Sheared: only triangles can draw it.
    const float tw = static_cast<float>(q.texture->width()), th = static_cast<float>(q.texture->height());
    // Texture coordinates are fractions of the picture: srcX 64 and srcW 32 in a width of 256 give
    // u from 0.25 to 0.375.
    float u0 = q.srcX / tw, u1 = (q.srcX + q.srcW) / tw, v0 = q.srcY / th, v1 = (q.srcY + q.srcH) / th;
    if (q.flipX) {
        std::swap(u0, u1);
    }
    if (q.flipY) {
        std::swap(v0, v1);
    }
    const SDL_Color c{q.color.r, q.color.g, q.color.b, q.opacity};
    // An affine transform keeps opposite sides parallel, so the fourth corner follows from the
    // other three. The two triangles share the diagonal from p1 to p2.
    const Px p3{p1.x + eyX, p1.y + eyY};
    const SDL_Vertex v[4] = {{{p0.x, p0.y}, c, {u0, v0}},
                             {{p1.x, p1.y}, c, {u1, v0}},
                             {{p2.x, p2.y}, c, {u0, v1}},
                             {{p3.x, p3.y}, c, {u1, v1}}};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    // Tint and opacity travel in the vertex colours, so the texture's own modulation is set to
    // neutral.
    setTextureState(*q.texture, Color3::white(), 255, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, q.texture->sdlTexture(), v, 4, indices, 6);
    ++stats_.geometry;
}

void SdlRenderer::fillRect(const Affine& world, Size size, Color4 color) {
    if (color.a == 0) {
        return;
    }
    const Px p0 = toPixels(world.apply({0, size.height}));
    const Px p1 = toPixels(world.apply({size.width, size.height}));
    const Px p2 = toPixels(world.apply({0, 0}));
    const SDL_BlendMode blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // drawBlend_ starts at -1, which matches neither mode used here, so the first fill sets it.
    // The mode also governs the untextured triangles below.
    if (drawBlend_ != static_cast<int>(blend)) {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        drawBlend_ = static_cast<int>(blend);
    }
    ++stats_.rects;
    if (std::fabs(p1.y - p0.y) < kAxisTolerance && std::fabs(p2.x - p0.x) < kAxisTolerance) {
        // Taking the minimum and the absolute size handles mirrored transforms; a single colour
        // needs no flip.
        SDL_FRect r{std::min(p0.x, p1.x), std::min(p0.y, p2.y), std::fabs(p1.x - p0.x),
                    std::fabs(p2.y - p0.y)};
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    const SDL_Color c{color.r, color.g, color.b, color.a};
    const Px p3{p1.x + (p2.x - p0.x), p1.y + (p2.y - p0.y)};
    const SDL_Vertex v[4] = {{{p0.x, p0.y}, c, {0, 0}},
                             {{p1.x, p1.y}, c, {0, 0}},
                             {{p2.x, p2.y}, c, {0, 0}},
                             {{p3.x, p3.y}, c, {0, 0}}};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlRenderer::pushClip(const Rect& world) {
    // Intersecting with the current top means a nested clip can only shrink the visible area. Pair
    // each push with a popClip.
    clipWorld_.push_back(clipWorld_.back().intersection(world));
    applyClip();
}

void SdlRenderer::popClip() {
    // The whole view at the bottom stays even if pops outnumber pushes.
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
    const Px topLeft = toPixels({r.minX(), r.maxY()});
    const Px bottomRight = toPixels({r.maxX(), r.minY()});
    SDL_Rect px{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), 0, 0};
    // The edges are rounded first and then subtracted, so neighbouring clips meet without a gap or
    // overlap. Edges at 10.4 and 20.6 become 10 and 21, a width of 11, whereas rounding the width
    // 10.2 would give 10.
    px.w = static_cast<int>(std::lround(bottomRight.x)) - px.x;
    px.h = static_cast<int>(std::lround(bottomRight.y)) - px.y;
    if (px.w <= 0 || px.h <= 0) {
        // SDL treats an empty clip as "no clip"; a one-pixel clip outside the view hides everything.
        px = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &px);
}

// The caller owns the returned surface and frees it with SDL_FreeSurface; nullptr means failure.
// Call it before endFrame, since the back buffer's contents are not dependable after presenting.
SDL_Surface* SdlRenderer::readPixels() const {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

} // namespace engine
