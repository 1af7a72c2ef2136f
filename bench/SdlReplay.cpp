#include "bench/SdlReplay.hpp"

#include "engine/Director.hpp"
#include "engine/Texture.hpp"

#include <algorithm>
#include <cmath>

namespace kqbench {
namespace {

constexpr float kAxisTolerance = 1e-3f;

// Same rounding of rotated corners as a hand-written copy with a rectangle and an angle.
float snap(float v) {
    return std::round(v * 1024.0f) / 1024.0f;
}

} // namespace

SdlReplay::SdlReplay(const std::vector<RecordedOp>& ops) {
    engine::Renderer* r = engine::Director::instance().getRenderer();
    renderer_ = r->sdlRenderer();
    scale_ = r->pixelsPerUnit();
    designHeight_ = static_cast<float>(engine::Director::instance().getFramePixelHeight()) / scale_;
    // The replay starts from the state the frame itself leaves behind, so the calls needed to
    // reach each picture's modulation are known once and the state after a replay matches the
    // engine's cache.
    for (auto it = ops.rbegin(); it != ops.rend(); ++it) {
        if (it->kind == RecordedOp::Kind::Rect && it->color.a != 0) {
            drawBlend_ = it->color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            break;
        }
    }
    std::vector<engine::Rect> clipStack;
    const engine::Rect view(
        0, 0, static_cast<float>(engine::Director::instance().getFramePixelWidth()) / scale_, designHeight_);
    for (const RecordedOp& op : ops) {
        switch (op.kind) {
        case RecordedOp::Kind::Begin: {
            Call c{Call::Kind::Clear};
            c.color = {op.color.r, op.color.g, op.color.b, op.color.a};
            calls_.push_back(c);
            clipStack.assign(1, view);
            break;
        }
        case RecordedOp::Kind::Texture:
            addTexture(op.quad);
            break;
        case RecordedOp::Kind::Rect:
            addRect(op.world, op.size, op.color);
            break;
        case RecordedOp::Kind::PushClip:
        case RecordedOp::Kind::PopClip: {
            if (op.kind == RecordedOp::Kind::PushClip) {
                clipStack.push_back(clipStack.back().intersection(op.clip));
            } else if (clipStack.size() > 1) {
                clipStack.pop_back();
            }
            if (clipStack.size() == 1) {
                calls_.push_back({Call::Kind::Unclip});
                break;
            }
            const engine::Rect& w = clipStack.back();
            Call c{Call::Kind::Clip};
            c.clip.x = static_cast<int>(std::lround(w.minX() * scale_));
            c.clip.y = static_cast<int>(std::lround((designHeight_ - w.maxY()) * scale_));
            c.clip.w = static_cast<int>(std::lround(w.maxX() * scale_)) - c.clip.x;
            c.clip.h = static_cast<int>(std::lround((designHeight_ - w.minY()) * scale_)) - c.clip.y;
            if (c.clip.w <= 0 || c.clip.h <= 0) {
                c.clip = {-2, -2, 1, 1}; // SDL takes an empty clip for none
            }
            calls_.push_back(c);
            break;
        }
        }
    }
}

SdlReplay::~SdlReplay() {
    for (auto& [texture, unused] : state_) {
        texture->release();
    }
}

void SdlReplay::setState(engine::Texture* t, SDL_Color mod, int blend) {
    if (!state_.count(t)) {
        t->retain();
        state_[t] = {{static_cast<uint8_t>(t->appliedColorMod >> 16),
                      static_cast<uint8_t>(t->appliedColorMod >> 8), static_cast<uint8_t>(t->appliedColorMod),
                      t->appliedAlphaMod},
                     t->appliedBlend};
    }
    TextureState& s = state_[t];
    if (s.mod.r != mod.r || s.mod.g != mod.g || s.mod.b != mod.b) {
        Call c{Call::Kind::ColorMod};
        c.texture = t->sdlTexture();
        c.color = mod;
        calls_.push_back(c);
    }
    if (s.mod.a != mod.a) {
        Call c{Call::Kind::AlphaMod};
        c.texture = t->sdlTexture();
        c.color = mod;
        calls_.push_back(c);
    }
    if (s.blend != blend) {
        Call c{Call::Kind::Blend};
        c.texture = t->sdlTexture();
        c.blend = blend;
        calls_.push_back(c);
    }
    s = {mod, blend};
}

void SdlReplay::addTexture(const engine::TextureQuad& q) {
    if (!q.texture || q.opacity == 0 || q.srcW <= 0 || q.srcH <= 0) {
        return;
    }
    auto px = [&](engine::Vec2 d) {
        const engine::Vec2 w = q.world.apply(d);
        return SDL_FPoint{w.x * scale_, (designHeight_ - w.y) * scale_};
    };
    const SDL_FPoint p0 = px({0, q.height}), p1 = px({q.width, q.height}), p2 = px({0, 0});
    const float exX = p1.x - p0.x, exY = p1.y - p0.y, eyX = p2.x - p0.x, eyY = p2.y - p0.y;
    const int blend = (q.sourceOpaque && q.opacity == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const SDL_Color mod{q.color.r, q.color.g, q.color.b, q.opacity};
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    Call c{Call::Kind::Copy};
    c.texture = q.texture->sdlTexture();
    c.src = {q.srcX, q.srcY, q.srcW, q.srcH};
    if (std::fabs(exY) < kAxisTolerance && std::fabs(eyX) < kAxisTolerance) {
        c.dst = {p0.x, p0.y, exX, eyY};
        if (c.dst.w < 0) {
            c.dst.x += c.dst.w, c.dst.w = -c.dst.w, flip ^= SDL_FLIP_HORIZONTAL;
        }
        if (c.dst.h < 0) {
            c.dst.y += c.dst.h, c.dst.h = -c.dst.h, flip ^= SDL_FLIP_VERTICAL;
        }
        if (flip != 0) {
            c.kind = Call::Kind::CopyEx;
            c.flip = static_cast<SDL_RendererFlip>(flip);
        }
        setState(q.texture, mod, blend);
        calls_.push_back(c);
        return;
    }
    const float sx = std::sqrt(exX * exX + exY * exY), sy = std::sqrt(eyX * eyX + eyY * eyY);
    if (std::fabs(exX * eyX + exY * eyY) < kAxisTolerance * sx * sy) {
        if (exX * eyY - exY * eyX < 0) {
            flip ^= SDL_FLIP_VERTICAL;
        }
        const float cx = snap(p0.x + (exX + eyX) * 0.5f), cy = snap(p0.y + (exY + eyY) * 0.5f);
        const float w = snap(sx), h = snap(sy);
        c.kind = Call::Kind::CopyEx;
        c.dst = {cx - w * 0.5f, cy - h * 0.5f, w, h};
        c.angle = std::round(std::atan2(exY, exX) * 180.0 / M_PI * 1e4) / 1e4;
        c.flip = static_cast<SDL_RendererFlip>(flip);
        setState(q.texture, mod, blend);
        calls_.push_back(c);
        return;
    }
    const float tw = static_cast<float>(q.texture->width()), th = static_cast<float>(q.texture->height());
    float u0 = q.srcX / tw, u1 = (q.srcX + q.srcW) / tw, v0 = q.srcY / th, v1 = (q.srcY + q.srcH) / th;
    if (q.flipX) {
        std::swap(u0, u1);
    }
    if (q.flipY) {
        std::swap(v0, v1);
    }
    c.kind = Call::Kind::Geometry;
    c.vertexIndex = static_cast<int>(vertices_.size());
    vertices_.push_back({p0, mod, {u0, v0}});
    vertices_.push_back({p1, mod, {u1, v0}});
    vertices_.push_back({p2, mod, {u0, v1}});
    vertices_.push_back({{p1.x + eyX, p1.y + eyY}, mod, {u1, v1}});
    setState(q.texture, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    calls_.push_back(c);
}

void SdlReplay::addRect(const engine::Affine& world, engine::Size size, engine::Color4 color) {
    if (color.a == 0) {
        return;
    }
    auto px = [&](engine::Vec2 d) {
        const engine::Vec2 w = world.apply(d);
        return SDL_FPoint{w.x * scale_, (designHeight_ - w.y) * scale_};
    };
    const SDL_FPoint p0 = px({0, size.height}), p1 = px({size.width, size.height}), p2 = px({0, 0});
    const int blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (blend != drawBlend_) {
        Call b{Call::Kind::DrawBlend};
        b.blend = blend;
        calls_.push_back(b);
        drawBlend_ = blend;
    }
    Call c{Call::Kind::Fill};
    c.color = {color.r, color.g, color.b, color.a};
    if (std::fabs(p1.y - p0.y) < kAxisTolerance && std::fabs(p2.x - p0.x) < kAxisTolerance) {
        c.dst = {std::min(p0.x, p1.x), std::min(p0.y, p2.y), std::fabs(p1.x - p0.x), std::fabs(p2.y - p0.y)};
        calls_.push_back(c);
        return;
    }
    c.kind = Call::Kind::Geometry;
    c.vertexIndex = static_cast<int>(vertices_.size());
    vertices_.push_back({p0, c.color, {0, 0}});
    vertices_.push_back({p1, c.color, {0, 0}});
    vertices_.push_back({p2, c.color, {0, 0}});
    vertices_.push_back({{p1.x + (p2.x - p0.x), p1.y + (p2.y - p0.y)}, c.color, {0, 0}});
    calls_.push_back(c);
}

void SdlReplay::replay() const {
    static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
    SDL_Renderer* r = renderer_;
    for (const Call& c : calls_) {
        switch (c.kind) {
        case Call::Kind::Clear:
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderClear(r);
            break;
        case Call::Kind::Copy:
            SDL_RenderCopyF(r, c.texture, &c.src, &c.dst);
            break;
        case Call::Kind::CopyEx:
            SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, c.angle, nullptr, c.flip);
            break;
        case Call::Kind::Geometry:
            SDL_RenderGeometry(r, c.texture, &vertices_[c.vertexIndex], 4, kIndices, 6);
            break;
        case Call::Kind::Fill:
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(r, &c.dst);
            break;
        case Call::Kind::Clip:
            SDL_RenderSetClipRect(r, &c.clip);
            break;
        case Call::Kind::Unclip:
            SDL_RenderSetClipRect(r, nullptr);
            break;
        case Call::Kind::ColorMod:
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            break;
        case Call::Kind::AlphaMod:
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            break;
        case Call::Kind::Blend:
            SDL_SetTextureBlendMode(c.texture, static_cast<SDL_BlendMode>(c.blend));
            break;
        case Call::Kind::DrawBlend:
            SDL_SetRenderDrawBlendMode(r, static_cast<SDL_BlendMode>(c.blend));
            break;
        }
    }
    SDL_RenderPresent(r);
}

} // namespace kqbench
