/*
 * Turns a frame into one textured quad per draw. A name is resolved to a frame first, and every
 * way of giving the sprite a frame ends in the pointer form of setSpriteFrame, which keeps the
 * reference count and the content size in step. Drawing then stretches the frame's source
 * rectangle over whatever the content size is by that time.
 */
#include "engine/scene/Sprite.hpp"

#include "engine/base/Diagnostics.hpp"
#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/drawing/Texture.hpp"

namespace engine {

Sprite* Sprite::create() {
    return autoreleased(new Sprite());
}

Sprite* Sprite::create(std::string_view name) {
    auto* s = create();
    s->setSpriteFrame(findFrame(name));
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = create();
    s->setSpriteFrame(frame);
    return s;
}

Sprite::~Sprite() {
    if (frame_) {
        frame_->release();
    }
}

SpriteFrame* Sprite::findFrame(std::string_view name) {
    if (SpriteFrame* f = SpriteFrameCache::get(name)) {
        return f;
    }
    Texture* t = TextureCache::get(name); // counts the miss itself
    if (!t) {
        return nullptr;
    }
    // Whole-file frames are cached under the file name so the next look-up is a map hit.
    SpriteFrame* f = SpriteFrame::create(t, 0, 0, t->width(), t->height());
    SpriteFrameCache::add(std::string(name), f);
    // Later look-ups of this name end at the frame cache above and no longer reach the texture
    // cache.
    TextureCache::remove(name);
    return f;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Setting the same frame again also leaves alone a content size changed since.
    if (frame == frame_) {
        return;
    }
    if (frame) {
        frame->retain();
    }
    if (frame_) {
        frame_->release();
    }
    frame_ = frame;
    setContentSize(frame ? frame->size() : Size{});
}

void Sprite::setSpriteFrame(std::string_view name) {
    setSpriteFrame(findFrame(name));
}

void Sprite::draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3 color) {
    if (!frame_ || opacity == 0) {
        return;
    }
    const Size size = getContentSize();
    // The content box is tested in world space, so a moved or scaled sprite is skipped only once
    // its transformed box leaves the view.
    if (!renderer.visibleWorldRect().intersects(world.applyToRect({0, 0, size.width, size.height}))) {
        return;
    }
    TextureQuad q;
    q.texture = frame_->texture();
    q.srcX = frame_->x();
    q.srcY = frame_->y();
    q.srcW = frame_->width();
    q.srcH = frame_->height();
    q.width = size.width;
    q.height = size.height;
    q.world = world;
    q.color = color;
    q.opacity = opacity;
    q.flipX = flipX_;
    q.flipY = flipY_;
    q.sourceOpaque = frame_->isOpaque();
    renderer.drawTexture(q);
}

} // namespace engine
