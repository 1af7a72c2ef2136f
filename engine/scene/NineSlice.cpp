/*
 * Draws a picture as a grid of three by three quads, so that its border keeps its size while the
 * middle stretches. create finds the frame and settles insets and size; draw derives four cut
 * lines per axis, in the picture and in the node, and sends a quad for each cell that is not
 * empty. The node keeps its own reference to the frame until its destructor; without a frame it
 * draws nothing.
 */
#include "engine/scene/NineSlice.hpp"

#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/Sprite.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

NineSlice* NineSlice::create(std::string_view name, Size size, Insets insets) {
    auto* n = new NineSlice();
    n->frame_ = Sprite::findFrame(name);
    if (n->frame_) {
        n->frame_->retain();
        const float w = static_cast<float>(n->frame_->width()), h = static_cast<float>(n->frame_->height());
        // Whole pixels: a fractional border would sample its parts off the pixel grid and show seams.
        insets.left = std::floor(insets.left < 0 ? w / 3 : insets.left);
        // A third of a picture 32 wide is 10.67 and becomes 10, which leaves 12 for the centre.
        insets.right = std::floor(insets.right < 0 ? w / 3 : insets.right);
        insets.top = std::floor(insets.top < 0 ? h / 3 : insets.top);
        insets.bottom = std::floor(insets.bottom < 0 ? h / 3 : insets.bottom);
        // One side of zero or less is enough to take both from the picture.
        if (size.width <= 0 || size.height <= 0) {
            size = n->frame_->size();
        }
    }
    n->insets_ = insets;
    n->setContentSize(size);
    return autoreleased(n);
}

NineSlice::~NineSlice() {
    if (frame_) {
        frame_->release();
    }
}

void NineSlice::draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3 color) {
    if (!frame_ || opacity == 0) {
        return;
    }
    const Size size = getContentSize();
    if (!renderer.visibleWorldRect().intersects(world.applyToRect({0, 0, size.width, size.height}))) {
        return;
    }
    const float fw = static_cast<float>(frame_->width()), fh = static_cast<float>(frame_->height());
    // Borders shrink together when the node is smaller than the picture's fixed parts.
    const float kx = std::min(1.0f, size.width / std::max(1.0f, insets_.left + insets_.right));
    // Insets of 10 and 10 in a node 10 high give 0.5: borders of 5 and 5, and no middle row. The
    // max keeps zero insets from dividing by zero.
    const float ky = std::min(1.0f, size.height / std::max(1.0f, insets_.top + insets_.bottom));
    const float srcX[4] = {0, insets_.left, fw - insets_.right, fw};
    const float srcY[4] = {0, insets_.top, fh - insets_.bottom, fh}; // top-down
    const float dstX[4] = {0, insets_.left * kx, size.width - insets_.right * kx, size.width};
    const float dstY[4] = {size.height, size.height - insets_.top * ky, insets_.bottom * ky, 0}; // y up
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int sw = static_cast<int>(srcX[col + 1] - srcX[col]);
            const int sh = static_cast<int>(srcY[row + 1] - srcY[row]);
            const float dw = dstX[col + 1] - dstX[col];
            // dstY falls as the row grows, so the difference is taken the other way round than for
            // the columns.
            const float dh = dstY[row] - dstY[row + 1];
            // Zero insets or shrunken borders leave cells without area.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) {
                continue;
            }
            TextureQuad q;
            q.texture = frame_->texture();
            q.srcX = frame_->x() + static_cast<int>(srcX[col]);
            q.srcY = frame_->y() + static_cast<int>(srcY[row]);
            q.srcW = sw;
            q.srcH = sh;
            q.width = dw;
            q.height = dh;
            Affine offset;
            offset.tx = dstX[col];
            // The lower edge of the cell, as y points up here.
            offset.ty = dstY[row + 1];
            q.world = world * offset;
            q.color = color;
            q.opacity = opacity;
            q.sourceOpaque = frame_->isOpaque();
            renderer.drawTexture(q);
        }
    }
}

} // namespace engine
