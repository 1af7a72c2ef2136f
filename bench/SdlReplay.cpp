/*
 * Flattens a recorded frame into one list of SDL calls in the constructor, leaving replay() to
 * walk that list and present. Quads and rects pass through the engine's own planning functions,
 * and each resulting draw is appended after the state changes it needs. state_ and drawBlend_
 * track what SDL will hold at that point of the list, so unchanged modulation and blend add no
 * call. Clips are resolved while the list is built, and the vertices of turned shapes sit in a
 * shared array that calls refer to by index.
 */
#include "bench/SdlReplay.hpp"

#include "engine/drawing/Texture.hpp"
#include "engine/drawing/TransformCache.hpp"
#include "engine/scene/Director.hpp"

#include <algorithm>
#include <cmath>

namespace kqbench {
// Needs a Begin op ahead of the first texture or clip op: clipStack is empty until Begin fills it,
// and both read its back().
SdlReplay::SdlReplay(const std::vector<RecordedOp>& ops) {
    engine::Renderer* r = engine::Director::instance().getRenderer();
    renderer_ = r->sdlRenderer();
    const float scale = r->pixelsPerUnit();
    // The second value is the frame height in design units; 1280 pixels at 2 pixels per unit give
    // 640.
    mapping_ = {scale, static_cast<float>(engine::Director::instance().getFramePixelHeight()) / scale};
    // The replay starts from the state the frame itself leaves behind, so the calls needed to
    // reach each picture's modulation are known once and the state after a replay matches the
    // engine's cache.
    for (auto it = ops.rbegin(); it != ops.rend(); ++it) {
        // Fully transparent rects are passed over because addRect() records nothing for them. The
        // last visible rect decides the draw blend that one replay hands to the next; with no such
        // rect, drawBlend_ stays -1 and is not consulted.
        if (it->kind == RecordedOp::Kind::Rect && it->color.a != 0) {
            drawBlend_ = it->color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            break;
        }
    }
    std::vector<engine::Rect> clipStack;
    const engine::Rect view(0, 0,
                            static_cast<float>(engine::Director::instance().getFramePixelWidth()) / scale,
                            mapping_.designHeight);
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
            addTexture(op.quad, clipStack.back());
            break;
        case RecordedOp::Kind::Rect:
            addRect(op.world, op.size, op.color);
            break;
        case RecordedOp::Kind::PushClip:
        case RecordedOp::Kind::PopClip: {
            if (op.kind == RecordedOp::Kind::PushClip) {
                // Intersecting with the enclosing clip means a nested clip can only shrink the
                // visible area. The result also serves addTexture() as the visible rectangle.
                clipStack.push_back(clipStack.back().intersection(op.clip));
            } else if (clipStack.size() > 1) {
                // The bottom entry, the whole view, is kept even on a surplus pop, so back() stays
                // valid.
                clipStack.pop_back();
            }
            if (clipStack.size() == 1) {
                calls_.push_back({Call::Kind::Unclip});
                break;
            }
            const engine::Rect& w = clipStack.back();
            Call c{Call::Kind::Clip};
            // Design units grow upward and pixels downward, so the top-left pixel corner comes
            // from maxY.
            const SDL_FPoint topLeft = mapping_.toPixels({w.minX(), w.maxY()});
            const SDL_FPoint bottomRight = mapping_.toPixels({w.maxX(), w.minY()});
            c.clip.x = static_cast<int>(std::lround(topLeft.x));
            c.clip.y = static_cast<int>(std::lround(topLeft.y));
            // The size is taken between rounded edges, not rounded by itself. Edges at 10.4 and
            // 20.6 become 10 and 21, width 11, while rounding the width 10.2 would give 10 and
            // lose a column.
            c.clip.w = static_cast<int>(std::lround(bottomRight.x)) - c.clip.x;
            c.clip.h = static_cast<int>(std::lround(bottomRight.y)) - c.clip.y;
            // The substitute is a single pixel outside the frame, so draws under an empty clip
            // leave no mark.
            if (c.clip.w <= 0 || c.clip.h <= 0) {
                c.clip = {-2, -2, 1, 1}; // SDL takes an empty clip for none
            }
            calls_.push_back(c);
            break;
        }
        }
    }
}

// Must run while the SDL renderer still exists, because destroying a renderer also frees its
// textures.
SdlReplay::~SdlReplay() {
    for (engine::Texture* texture : retained_) {
        texture->release();
    }
    for (SDL_Texture* picture : transformed_) {
        SDL_DestroyTexture(picture);
    }
}

// The initial state counts only on the first sight of a texture; later calls compare with the
// stored one. Going from white at alpha 255 to white at alpha 128 records a single AlphaMod call.
void SdlReplay::setState(SDL_Texture* t, const TextureState& initial, SDL_Color mod, int blend) {
    TextureState& s = state_.try_emplace(t, initial).first->second;
    if (s.mod.r != mod.r || s.mod.g != mod.g || s.mod.b != mod.b) {
        Call c{Call::Kind::ColorMod};
        c.texture = t;
        c.color = mod;
        calls_.push_back(c);
    }
    if (s.mod.a != mod.a) {
        Call c{Call::Kind::AlphaMod};
        c.texture = t;
        c.color = mod;
        calls_.push_back(c);
    }
    if (s.blend != blend) {
        Call c{Call::Kind::Blend};
        c.texture = t;
        c.blend = blend;
        calls_.push_back(c);
    }
    s = {mod, blend};
}

// A quad planned as None leaves no call and its texture is not retained.
void SdlReplay::addTexture(const engine::TextureQuad& q, const engine::Rect& visible) {
    engine::SdlQuadCall plan = engine::planQuad(q, mapping_, visible);
    if (plan.kind == engine::SdlQuadCall::Kind::None) {
        return;
    }
    Call c{Call::Kind::Copy};
    c.texture = q.texture->sdlTexture();
    const SDL_Color mod{plan.color.r, plan.color.g, plan.color.b, plan.alpha};
    if (engine::isTransformedCall(plan)) {
        // A hand-written program transforms a picture it draws the same way every frame only once,
        // as the engine does on the software renderer.
        const engine::TransformedPicture picture =
            engine::makeTransformedPicture(renderer_, q.texture->sdlTexture(), plan);
        // When no transformed picture could be made, control falls through and the quad is
        // recorded with its transform, to be carried out on each replay.
        if (picture.texture) {
            transformed_.push_back(picture.texture);
            engine::copyTransformedInstead(plan, picture);
            c.texture = picture.texture;
            c.src = plan.src;
            c.dst = plan.dst;
            setState(c.texture, {{255, 255, 255, 255}, SDL_BLENDMODE_NONE}, mod, plan.blend);
            calls_.push_back(c);
            return;
        }
    }
    // The search keeps one retain per texture however many quads use it, matching the single
    // release in the destructor.
    if (std::find(retained_.begin(), retained_.end(), q.texture) == retained_.end()) {
        q.texture->retain();
        retained_.push_back(q.texture);
    }
    // The colour is packed as 0xRRGGBB: 0xC87850 unpacks to 200, 120, 80. These applied values are
    // what the engine last set on the texture, so they describe it as the first replay finds it.
    const uint32_t rgb = q.texture->appliedColorMod;
    const TextureState current{
        {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), q.texture->appliedAlphaMod},
        q.texture->appliedBlend};
    c.src = plan.src;
    c.dst = plan.dst;
    c.angle = plan.angle;
    c.flip = plan.flip;
    if (plan.kind == engine::SdlQuadCall::Kind::CopyEx) {
        c.kind = Call::Kind::CopyEx;
    } else if (plan.kind == engine::SdlQuadCall::Kind::Geometry) {
        c.kind = Call::Kind::Geometry;
        // An index is stored, not a pointer, because vertices_ may move its storage as later quads
        // are added.
        c.vertexIndex = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), std::begin(plan.vertices), std::end(plan.vertices));
    }
    // Has to come before the draw is appended, since replay() runs the calls in list order.
    setState(c.texture, current, mod, plan.blend);
    calls_.push_back(c);
}

// An invisible rect returns before touching drawBlend_, in step with the backward search in the
// constructor.
void SdlReplay::addRect(const engine::Affine& world, engine::Size size, engine::Color4 color) {
    if (color.a == 0) {
        return;
    }
    const engine::SdlRectCall plan = engine::planRect(world, size, color, mapping_);
    if (plan.blend != drawBlend_) {
        Call b{Call::Kind::DrawBlend};
        b.blend = plan.blend;
        calls_.push_back(b);
        drawBlend_ = plan.blend;
    }
    Call c{Call::Kind::Fill};
    c.color = plan.color;
    c.dst = plan.rect;
    // A fill rectangle cannot be turned, so a rect off the axes becomes geometry with a null
    // texture, coloured by its vertices and blended with the renderer's draw blend.
    if (!plan.axisAligned) {
        c.kind = Call::Kind::Geometry;
        c.vertexIndex = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), std::begin(plan.vertices), std::end(plan.vertices));
    }
    calls_.push_back(c);
}

// Can be repeated: the modulation and draw blend the list ends with are those it was built to
// start from.
void SdlReplay::replay() const {
    SDL_Renderer* r = renderer_;
    for (const Call& c : calls_) {
        switch (c.kind) {
        case Call::Kind::Clear:
            // Drops a clip left by earlier drawing, which would otherwise cut the draws up to the
            // first Clip call.
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderClear(r);
            break;
        case Call::Kind::Copy:
            SDL_RenderCopyF(r, c.texture, &c.src, &c.dst);
            break;
        case Call::Kind::CopyEx:
            // The null centre makes SDL turn the picture about the middle of dst.
            SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, c.angle, nullptr, c.flip);
            break;
        case Call::Kind::Geometry:
            SDL_RenderGeometry(r, c.texture, &vertices_[c.vertexIndex], 4, engine::kQuadIndices, 6);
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
