#include "engine/scene/TileMapCache.hpp"

#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/SdlDrawCall.hpp"
#include "engine/drawing/TargetScope.hpp"
#include "engine/drawing/Texture.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Chunks stay well below what any renderer takes, so a scene never holds one huge picture.
constexpr int kLargestChunk = 2048;
// A fraction of a pixel added to whole-pixel positions and sizes handed on in design units: SDL
// cuts them towards zero, and float noise must not cut a whole pixel away.
constexpr float kNudge = 1.0f / 64.0f;

float nudged(float pixels) {
    return pixels < 0.0f ? pixels - kNudge : pixels + kNudge;
}

bool& enabled() {
    static bool on = true;
    return on;
}

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

// Square blocks a chunk is copied in, and their kinds.
constexpr int kBlock = 32;
constexpr uint8_t kEmpty = 0, kSoft = 1, kOpaque = 2;
// SDL's blending of a soft edge over an opaque pixel leaves an opacity a little below 255 (it divides
// by 256); such pixels are opaque, as they would be on the screen.
constexpr uint32_t kOpaqueFrom = 250;

// SDL blends a picture into a transparent one as colour × opacity; turns such pixels back into
// their own colour, so that blending the chunk later multiplies by the opacity once, not twice.
void unmultiply(std::vector<uint32_t>& pixels) {
    for (uint32_t& p : pixels) {
        const uint32_t a = p >> 24;
        if (a == 0 || a == 255) {
            continue;
        }
        if (a >= kOpaqueFrom) {
            p |= 0xff000000u;
            continue;
        }
        auto channel = [&](int shift) {
            const uint32_t c = (p >> shift) & 0xff;
            return std::min<uint32_t>(255, (c * 256 + a - 1) / a) << shift;
        };
        p = (a << 24) | channel(16) | channel(8) | channel(0);
    }
}

// Where two tiles meet, each soft edge lets a little of what lies beneath through, and together
// they still leave a seam of a few percent: the space would flicker through cracks all over the
// ground as it drifts, and every block along them would have to be blended. A nearly opaque pixel
// that lies at least kSeamReach pixels from anything less than half opaque is inside the ground,
// not at the map's outline, and is made opaque.
constexpr int kSeamReach = 2;
constexpr uint32_t kSeamFrom = 224;
constexpr uint32_t kOutlineBelow = 128;

// Seals the seams of the pixels of a width × height picture that lie kSeamReach or more from its
// edges (the rest only serve as their neighbours).
void sealSeams(std::vector<uint32_t>& pixels, int width, int height) {
    auto alphaAt = [&](int x, int y) {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] >> 24;
    };
    std::vector<size_t> seams;
    for (int y = kSeamReach; y < height - kSeamReach; ++y) {
        for (int x = kSeamReach; x < width - kSeamReach; ++x) {
            const uint32_t a = alphaAt(x, y);
            if (a < kSeamFrom || a == 255) {
                continue;
            }
            bool nearOutline = false;
            for (int ny = y - kSeamReach; ny <= y + kSeamReach && !nearOutline; ++ny) {
                for (int nx = x - kSeamReach; nx <= x + kSeamReach && !nearOutline; ++nx) {
                    nearOutline = alphaAt(nx, ny) < kOutlineBelow;
                }
            }
            if (!nearOutline) {
                seams.push_back(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
            }
        }
    }
    // Sealed after the search, so that one sealed pixel does not decide for its neighbours.
    for (const size_t i : seams) {
        pixels[i] |= 0xff000000u;
    }
}

} // namespace

void TileMapCache::setEnabled(bool on) {
    enabled() = on;
}

bool TileMapCache::isEnabled() {
    return enabled();
}

TileMapCache::~TileMapCache() {
    releaseChunks();
}

void TileMapCache::releaseChunks() {
    for (Chunk& c : chunks_) {
        c.texture->release();
    }
    chunks_.clear();
}

void TileMapCache::invalidate() {
    invalid_ = true;
    dirty_.clear();
}

bool TileMapCache::tileRect(int x, int y, uint32_t gid, SDL_Rect& out) const {
    if (gid == 0) {
        return false;
    }
    const TmxTileset* ts = map_.tilesetFor(gid);
    if (!ts || !textures_[static_cast<size_t>(ts - map_.tilesets.data())]) {
        return false;
    }
    const TmxImageRect r = ts->tileRect(static_cast<int>(gid) - ts->firstGid);
    if (r.width <= 0 || r.height <= 0) {
        return false;
    }
    const Vec2 p = map_.tilePosition(x, y);
    const float top = map_.pixelSize().height - p.y - static_cast<float>(r.height);
    out = {static_cast<int>(std::floor(p.x * scale_)), static_cast<int>(std::floor(top * scale_)),
           static_cast<int>(std::floor(static_cast<float>(r.width) * scale_ + 1e-3f)),
           static_cast<int>(std::floor(static_cast<float>(r.height) * scale_ + 1e-3f))};
    return out.w > 0 && out.h > 0;
}

void TileMapCache::tileChanged(int x, int y, uint32_t oldGid, uint32_t newGid) {
    if (invalid_ || oldGid == newGid || scale_ <= 0.0f) {
        return;
    }
    for (const uint32_t gid : {oldGid, newGid}) {
        SDL_Rect r;
        if (!tileRect(x, y, gid, r)) {
            continue;
        }
        SDL_Rect inside;
        if (!intersect(r, bounds_, inside) || inside.w != r.w || inside.h != r.h) {
            // A picture reaching beyond what the chunks cover: lay them out anew.
            invalidate();
            return;
        }
        // Pixels within reach of the tile decide their seams by its pixels too.
        r = {r.x - kSeamReach, r.y - kSeamReach, r.w + 2 * kSeamReach, r.h + 2 * kSeamReach};
        if (std::find_if(dirty_.begin(), dirty_.end(), [&](const SDL_Rect& d) {
                return d.x == r.x && d.y == r.y && d.w == r.w && d.h == r.h;
            }) == dirty_.end()) {
            dirty_.push_back(r);
        }
    }
}

bool TileMapCache::build(Renderer& renderer) {
    releaseChunks();
    dirty_.clear();
    bool any = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const size_t li : layers_) {
        const TmxLayer& l = map_.layers[li];
        for (int y = 0; y < l.height; ++y) {
            for (int x = 0; x < l.width; ++x) {
                SDL_Rect r;
                if (!tileRect(x, y, l.gidAt(x, y), r)) {
                    continue;
                }
                if (!any) {
                    x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h, any = true;
                }
                x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
                x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
            }
        }
    }
    if (!any) {
        return false;
    }
    // Room for taller pictures put in later (a building's second frame), so they rarely relayout.
    bounds_ = {x0, y0 - static_cast<int>(std::ceil(32 * scale_)), x1 - x0,
               y1 - y0 + static_cast<int>(std::ceil(32 * scale_))};
    SDL_Renderer* sdl = renderer.sdlRenderer();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    const int largestW =
        info.max_texture_width > 0 ? std::min(info.max_texture_width, kLargestChunk) : kLargestChunk;
    const int largestH =
        info.max_texture_height > 0 ? std::min(info.max_texture_height, kLargestChunk) : kLargestChunk;
    for (int cy = bounds_.y; cy < bounds_.y + bounds_.h; cy += largestH) {
        for (int cx = bounds_.x; cx < bounds_.x + bounds_.w; cx += largestW) {
            Chunk c;
            c.rect = {cx, cy, std::min(largestW, bounds_.x + bounds_.w - cx),
                      std::min(largestH, bounds_.y + bounds_.h - cy)};
            c.texture = Texture::createUpdatable(c.rect.w, c.rect.h);
            if (!c.texture) {
                releaseChunks();
                return false;
            }
            c.texture->retain();
            const size_t bytes = (static_cast<size_t>(c.rect.w) * static_cast<size_t>(c.rect.h) + 7) / 8;
            c.opaque.assign(bytes, 0);
            c.visible.assign(bytes, 0);
            chunks_.push_back(std::move(c));
        }
    }
    paint(sdl, bounds_);
    invalid_ = false;
    return true;
}

void TileMapCache::drawTiles(SDL_Renderer* sdl, const SDL_Rect& area) const {
    SdlQuadCall call;
    call.kind = SdlQuadCall::Kind::Copy;
    for (const size_t li : layers_) {
        const TmxLayer& l = map_.layers[li];
        // Top rows first so that lower rows, nearer the viewer, cover them.
        for (int y = 0; y < l.height; ++y) {
            for (int x = 0; x < l.width; ++x) {
                const uint32_t gid = l.gidAt(x, y);
                SDL_Rect r, overlap;
                if (!tileRect(x, y, gid, r) || !intersect(r, area, overlap)) {
                    continue;
                }
                const TmxTileset* ts = map_.tilesetFor(gid);
                Texture* texture = textures_[static_cast<size_t>(ts - map_.tilesets.data())];
                const TmxImageRect src = ts->tileRect(static_cast<int>(gid) - ts->firstGid);
                call.src = {src.x, src.y, src.width, src.height};
                call.dst = {static_cast<float>(r.x - area.x), static_cast<float>(r.y - area.y),
                            static_cast<float>(r.w), static_cast<float>(r.h)};
                drawQuadCall(sdl, *texture, call);
            }
        }
    }
}

void TileMapCache::paint(SDL_Renderer* sdl, const SDL_Rect& area) {
    // The read-back of a painted part; let go of once painted, so a cache holds its chunks only.
    std::vector<uint32_t> pixels;
    for (Chunk& chunk : chunks_) {
        SDL_Rect part;
        if (!intersect(area, chunk.rect, part)) {
            continue;
        }
        // Drawn into a picture of exactly the painted part and the neighbours its seams are told by:
        // SDL scales pictures cut by a picture's own edge exactly as uncut ones, which it does not
        // promise for a clip rectangle.
        const SDL_Rect drawn{part.x - kSeamReach, part.y - kSeamReach, part.w + 2 * kSeamReach,
                             part.h + 2 * kSeamReach};
        SDL_Texture* scratch =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, drawn.w, drawn.h);
        if (!scratch) {
            continue;
        }
        pixels.resize(static_cast<size_t>(drawn.w) * static_cast<size_t>(drawn.h));
        const int pitch = drawn.w * 4;
        bool read = false;
        {
            const TargetScope into(sdl, scratch);
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
            SDL_RenderClear(sdl);
            drawTiles(sdl, drawn);
            read = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch) == 0;
        }
        SDL_DestroyTexture(scratch);
        if (!read) {
            continue;
        }
        unmultiply(pixels);
        sealSeams(pixels, drawn.w, drawn.h);
        // The painted part inside the picture drawn with its neighbours.
        const uint32_t* inner = &pixels[static_cast<size_t>(kSeamReach) * static_cast<size_t>(drawn.w + 1)];
        const SDL_Rect inChunk{part.x - chunk.rect.x, part.y - chunk.rect.y, part.w, part.h};
        SDL_UpdateTexture(chunk.texture->sdlTexture(), &inChunk, inner, pitch);
        chunk.texture->markChanged();
        for (int y = 0; y < part.h; ++y) {
            for (int x = 0; x < part.w; ++x) {
                const uint32_t a =
                    inner[static_cast<size_t>(y) * static_cast<size_t>(drawn.w) + static_cast<size_t>(x)] >>
                    24;
                const size_t bit = static_cast<size_t>(inChunk.y + y) * static_cast<size_t>(chunk.rect.w) +
                                   static_cast<size_t>(inChunk.x + x);
                const uint8_t mask = static_cast<uint8_t>(1u << (bit & 7));
                chunk.opaque[bit >> 3] =
                    a == 255 ? (chunk.opaque[bit >> 3] | mask) : (chunk.opaque[bit >> 3] & ~mask);
                chunk.visible[bit >> 3] =
                    a != 0 ? (chunk.visible[bit >> 3] | mask) : (chunk.visible[bit >> 3] & ~mask);
            }
        }
        planPieces(chunk, inChunk);
    }
}

void TileMapCache::planPieces(Chunk& chunk, const SDL_Rect& changed) {
    const int w = chunk.rect.w, h = chunk.rect.h;
    const int blocksWide = (w + kBlock - 1) / kBlock, blocksHigh = (h + kBlock - 1) / kBlock;
    chunk.blocks.resize(static_cast<size_t>(blocksWide) * static_cast<size_t>(blocksHigh), kEmpty);
    auto bitAt = [&](const std::vector<uint8_t>& bits, int x, int y) {
        const size_t bit = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        return (bits[bit >> 3] >> (bit & 7)) & 1u;
    };
    // Only the blocks the painted part touches can have changed kind.
    for (int by = changed.y / kBlock; by <= (changed.y + changed.h - 1) / kBlock && by < blocksHigh; ++by) {
        for (int bx = changed.x / kBlock; bx <= (changed.x + changed.w - 1) / kBlock && bx < blocksWide;
             ++bx) {
            bool anyVisible = false, allOpaque = true;
            for (int y = by * kBlock; y < std::min(h, (by + 1) * kBlock); ++y) {
                for (int x = bx * kBlock; x < std::min(w, (bx + 1) * kBlock); ++x) {
                    anyVisible = anyVisible || bitAt(chunk.visible, x, y);
                    allOpaque = allOpaque && bitAt(chunk.opaque, x, y);
                }
            }
            chunk
                .blocks[static_cast<size_t>(by) * static_cast<size_t>(blocksWide) + static_cast<size_t>(bx)] =
                allOpaque    ? kOpaque
                : anyVisible ? kSoft
                             : kEmpty;
        }
    }
    // Runs of one kind along each block row, continued downwards while the row below has the same.
    chunk.pieces.clear();
    std::vector<Piece> above;
    for (int by = 0; by < blocksHigh; ++by) {
        std::vector<Piece> next;
        for (int bx = 0; bx < blocksWide;) {
            const uint8_t kind = chunk.blocks[static_cast<size_t>(by) * static_cast<size_t>(blocksWide) +
                                              static_cast<size_t>(bx)];
            int end = bx + 1;
            while (end < blocksWide &&
                   chunk.blocks[static_cast<size_t>(by) * static_cast<size_t>(blocksWide) +
                                static_cast<size_t>(end)] == kind) {
                ++end;
            }
            if (kind != kEmpty) {
                Piece p{{bx * kBlock, by * kBlock, std::min(w, end * kBlock) - bx * kBlock,
                         std::min(h, (by + 1) * kBlock) - by * kBlock},
                        kind == kOpaque};
                auto same = std::find_if(above.begin(), above.end(), [&](const Piece& a) {
                    return a.rect.x == p.rect.x && a.rect.w == p.rect.w && a.opaque == p.opaque;
                });
                if (same != above.end()) {
                    p.rect.y = same->rect.y;
                    p.rect.h += same->rect.h;
                    above.erase(same);
                }
                next.push_back(p);
            }
            bx = end;
        }
        chunk.pieces.insert(chunk.pieces.end(), above.begin(), above.end());
        above = std::move(next);
    }
    chunk.pieces.insert(chunk.pieces.end(), above.begin(), above.end());
}

bool TileMapCache::draw(Renderer& renderer, const Affine& world, const std::vector<size_t>& layers) {
    if (!enabled() || world.a != 1.0f || world.d != 1.0f || world.b != 0.0f || world.c != 0.0f) {
        return false;
    }
    const float scale = renderer.pixelsPerUnit();
    if (invalid_ || scale != scale_ || layers != layers_) {
        layers_ = layers;
        scale_ = scale;
        if (!build(renderer)) {
            invalid_ = true;
            return false;
        }
    } else if (!dirty_.empty()) {
        for (const SDL_Rect& r : dirty_) {
            paint(renderer.sdlRenderer(), r);
        }
        dirty_.clear();
    }
    // The map's top-left corner on whole output pixels, so chunks copy pixel for pixel.
    const float viewHeight = renderer.viewHeight();
    const Vec2 topLeft = world.apply({0, map_.pixelSize().height});
    const float left = std::round(topLeft.x * scale), top = std::round((viewHeight - topLeft.y) * scale);
    const Rect visible = renderer.visibleWorldRect();
    TextureQuad q;
    for (const Chunk& c : chunks_) {
        for (const Piece& piece : c.pieces) {
            const float x = left + static_cast<float>(c.rect.x + piece.rect.x);
            const float y = top + static_cast<float>(c.rect.y + piece.rect.y);
            q.width = nudged(static_cast<float>(piece.rect.w)) / scale;
            q.height = nudged(static_cast<float>(piece.rect.h)) / scale;
            q.world = Affine{};
            q.world.tx = nudged(x) / scale;
            q.world.ty = viewHeight - nudged(y) / scale - q.height;
            if (!Rect(q.world.tx, q.world.ty, q.width, q.height).intersects(visible)) {
                continue;
            }
            q.texture = c.texture;
            q.srcX = piece.rect.x, q.srcY = piece.rect.y, q.srcW = piece.rect.w, q.srcH = piece.rect.h;
            q.sourceOpaque = piece.opaque;
            renderer.drawTexture(q);
        }
    }
    return true;
}

} // namespace engine
