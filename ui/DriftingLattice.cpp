#include "ui/DriftingLattice.hpp"

#include "engine/drawing/SdlDrawCall.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/drawing/TargetScope.hpp"
#include "engine/drawing/Texture.hpp"
#include "engine/scene/Sprite.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace engine;

namespace {

// A fraction of a pixel added to whole-pixel positions handed on in design units: SDL cuts them
// towards zero, and float noise must not cut a whole pixel away.
constexpr float kNudge = 1.0f / 64.0f;

// The first of the positions origin + k × period (any whole k) that is not after from.
int firstAtOrBefore(int origin, int period, int from) {
    const int k = static_cast<int>(std::floor(static_cast<double>(from - origin) / period));
    return origin + k * period;
}

} // namespace

DriftingLattice* DriftingLattice::create(const char* picture, Color3 color, float step) {
    auto* lattice = autoreleased(new DriftingLattice());
    lattice->tile_ = Sprite::create(picture);
    lattice->tile_->retain();
    lattice->tile_->setAnchorPoint({0.5f, 0.5f});
    lattice->tile_->setRotation(45);
    lattice->color_ = color;
    lattice->step_ = step;
    return lattice;
}

DriftingLattice::~DriftingLattice() {
    if (cell_) {
        cell_->release();
    }
    if (tile_) {
        tile_->release();
    }
}

void DriftingLattice::periodPixels(float scale, int& width, int& height) const {
    const float step = step_ * scale;
    width = std::max(2, 2 * static_cast<int>(std::lround(step / 2)));
    height = std::max(2, 2 * static_cast<int>(std::lround(step)));
}

void DriftingLattice::forEachTile(float scale, int originX, int originY, int width, int height,
                                  const std::function<void(const TextureQuad&)>& use) {
    SpriteFrame* frame = tile_->getSpriteFrame();
    if (!frame) {
        return;
    }
    int periodX = 0, periodY = 0;
    periodPixels(scale, periodX, periodY);
    const int row = periodY / 2;
    const Size size = tile_->getContentSize();
    // Half the turned tile's reach, in pixels, with a pixel for the smoothed edge.
    const int reach = static_cast<int>(std::ceil(std::hypot(size.width, size.height) * scale / 2)) + 1;
    // Row by row from the bottom up, each from the left, so that where tiles overlap (a very narrow
    // window) the upper and the right one lies on top.
    const int firstRow = firstAtOrBefore(originY, row, -reach);
    for (int y = firstRow + (height + reach - 1 - firstRow) / row * row; y >= firstRow; y -= row) {
        const bool shifted = ((y - originY) / row) % 2 == 0;
        for (int x = firstAtOrBefore(originX + (shifted ? periodX / 2 : 0), periodX, -reach);
             x < width + reach; x += periodX) {
            // A quarter pixel right and down: float noise in the turn cannot cut a whole pixel off.
            tile_->setPosition((static_cast<float>(x) + 0.25f) / scale,
                               -(static_cast<float>(y) + 0.25f) / scale);
            TextureQuad q;
            q.texture = frame->texture();
            q.srcX = frame->x(), q.srcY = frame->y(), q.srcW = frame->width(), q.srcH = frame->height();
            q.width = size.width, q.height = size.height;
            q.world = tile_->nodeToParentTransform();
            use(q);
        }
    }
}

bool DriftingLattice::paintCell(Renderer& renderer) {
    const float scale = renderer.pixelsPerUnit();
    SpriteFrame* frame = tile_->getSpriteFrame();
    const uint64_t stamp = frame ? frame->texture()->stamp() : 0;
    if (cell_ && cellScale_ == scale && tileStamp_ == stamp) {
        return true;
    }
    int width = 0, height = 0;
    periodPixels(scale, width, height);
    if (!cell_ || cell_->width() != width || cell_->height() != height) {
        if (cell_) {
            cell_->release();
        }
        cell_ = Texture::createUpdatable(width, height);
        if (!cell_) {
            return false;
        }
        cell_->retain();
    }
    SDL_Renderer* sdl = renderer.sdlRenderer();
    // Drawn in a scratch picture and kept in one whose pixels can be read, so that the software
    // renderer copies it without SDL (SoftwareBlit.hpp).
    SDL_Texture* scratch =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scratch) {
        return false;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    bool read = false;
    {
        const TargetScope into(sdl, scratch);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, color_.r, color_.g, color_.b, 255);
        SDL_RenderClear(sdl);
        // Tiles reaching over the picture's edges are cut there and come in again at the far side
        // from the next period's copy of them.
        // Design units whose top-left corner is the picture's: pixel (x, y) is design (x, -y) / scale.
        const PixelMapping mapping{scale, 0.0f};
        const Rect everywhere(-1e6f, -1e6f, 2e6f, 2e6f);
        forEachTile(scale, 0, 0, width, height, [&](const TextureQuad& q) {
            drawQuadCall(sdl, *q.texture, planQuad(q, mapping, everywhere));
        });
        read = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
    }
    SDL_DestroyTexture(scratch);
    if (!read || SDL_UpdateTexture(cell_->sdlTexture(), nullptr, pixels.data(), width * 4) != 0) {
        return false;
    }
    cell_->markChanged();
    cellScale_ = scale;
    tileStamp_ = stamp;
    return true;
}

void DriftingLattice::draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3 color) {
    if (opacity == 0) {
        return;
    }
    const float scale = renderer.pixelsPerUnit();
    const float viewHeight = renderer.viewHeight();
    int periodX = 0, periodY = 0;
    periodPixels(scale, periodX, periodY);
    // Where a period starts, in whole output pixels (y down): the parent's origin moved by the
    // position counted in periods.
    const Vec2 at = world.apply({0, 0}) - getPosition();
    const int originX = static_cast<int>(std::floor(at.x * scale + getPositionX() * periodX));
    const int originY = static_cast<int>(std::floor((viewHeight - at.y) * scale - getPositionY() * periodY));
    const Rect shown = renderer.visibleWorldRect();
    const int left = static_cast<int>(std::floor(shown.minX() * scale));
    const int top = static_cast<int>(std::floor((viewHeight - shown.maxY()) * scale));
    const int right = static_cast<int>(std::ceil(shown.maxX() * scale));
    const int bottom = static_cast<int>(std::ceil((viewHeight - shown.minY()) * scale));
    if (right <= left || bottom <= top) {
        return;
    }
    if (!paintCell(renderer)) {
        // No picture to draw into: the colour and every tile within reach, one by one.
        renderer.fillRect(Affine{1, 0, 0, 1, shown.minX(), shown.minY()}, shown.size,
                          {color_.r, color_.g, color_.b, opacity});
        const Affine toWindow{1, 0, 0, 1, static_cast<float>(left) / scale, viewHeight - top / scale};
        forEachTile(scale, originX - left, originY - top, right - left, bottom - top,
                    [&](const TextureQuad& tile) {
                        TextureQuad q = tile;
                        q.world = toWindow * q.world;
                        q.color = color;
                        q.opacity = opacity;
                        renderer.drawTexture(q);
                    });
        return;
    }
    TextureQuad q;
    q.texture = cell_;
    q.srcW = periodX, q.srcH = periodY;
    q.width = static_cast<float>(periodX) / scale, q.height = static_cast<float>(periodY) / scale;
    q.color = color;
    q.opacity = opacity;
    q.sourceOpaque = true;
    for (int y = firstAtOrBefore(originY, periodY, top); y < bottom; y += periodY) {
        for (int x = firstAtOrBefore(originX, periodX, left); x < right; x += periodX) {
            // The quad's box is placed by its lower-left corner, design y up.
            const float px = static_cast<float>(x) + (x < 0 ? -kNudge : kNudge);
            const float py = static_cast<float>(y + periodY) + (y + periodY < 0 ? -kNudge : kNudge);
            q.world = Affine{1, 0, 0, 1, px / scale, viewHeight - py / scale};
            renderer.drawTexture(q);
        }
    }
}
