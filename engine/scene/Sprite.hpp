#pragma once
#include "engine/scene/Node.hpp"

#include <string_view>

namespace engine {

class SpriteFrame;

// A picture node: an atlas frame or a whole file, drawn over its content box.
class Sprite : public Node {
public:
    // An empty sprite (draws nothing until it gets a frame).
    static Sprite* create();
    // A sprite of the atlas frame of that name, else of the file of that name. When neither
    // exists the sprite is empty and the name is counted as a missing picture (logged once).
    static Sprite* create(std::string_view name);
    // A sprite of a frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;

    // Shows another frame; the content size becomes the frame's size.
    void setSpriteFrame(SpriteFrame* frame);
    // Shows the frame or file of that name (same look-up as create).
    void setSpriteFrame(std::string_view name);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    // The frame for a name: atlas frames first, then a file; nullptr (counted) when neither exists.
    static SpriteFrame* findFrame(std::string_view name);

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3 color) override;

protected:
    Sprite() { setAnchorPoint({0.5f, 0.5f}); }

private:
    SpriteFrame* frame_ = nullptr;
    bool flipX_ = false;
    bool flipY_ = false;
};

} // namespace engine
