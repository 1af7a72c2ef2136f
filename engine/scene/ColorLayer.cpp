/*
 * Fills a node's content box with one colour, skipping the fill when it is fully transparent or
 * out of view.
 */
#include "engine/scene/ColorLayer.hpp"

#include "engine/drawing/Renderer.hpp"
#include "engine/scene/Director.hpp"

namespace engine {

ColorLayer* ColorLayer::create(Color4 color, Size size) {
    auto* layer = new ColorLayer();
    layer->setColor(color.rgb());
    layer->setOpacity(color.a);
    // The window's size is used when neither side is positive; {0, 50} keeps its zero width.
    layer->setContentSize(size.width > 0 || size.height > 0 ? size : Director::instance().getWinSize());
    return autoreleased(layer);
}

void ColorLayer::draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3 color) {
    const Size size = getContentSize();
    if (opacity == 0 ||
        !renderer.visibleWorldRect().intersects(world.applyToRect({0, 0, size.width, size.height}))) {
        return;
    }
    renderer.fillRect(world, size, {color.r, color.g, color.b, opacity});
}

} // namespace engine
