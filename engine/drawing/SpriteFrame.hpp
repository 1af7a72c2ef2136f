#pragma once
#include "engine/base/Ref.hpp"
#include "engine/base/Types.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// A rectangle of a texture that is drawn as one picture (a whole file or an atlas frame).
class SpriteFrame : public Ref {
public:
    // A frame over a rectangle of a texture (pixels, top-left origin); keeps the texture alive.
    static SpriteFrame* create(Texture* texture, int x, int y, int width, int height);
    ~SpriteFrame() override;

    Texture* texture() const { return texture_; }
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Size in design units at scale 1 (one pixel = one unit).
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // True when every pixel of the frame is opaque (drawn without blending).
    bool isOpaque() const { return opaque_; }

private:
    SpriteFrame() = default;
    Texture* texture_ = nullptr;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    bool opaque_ = false;
};

// Frames of the loaded atlases, by name.
class SpriteFrameCache {
public:
    // Loads an atlas (frame list plus picture, see resources/README.md); false when it cannot be
    // read, with one logged line. Frames already known by name are replaced.
    static bool addAtlas(std::string_view plistName);
    // Adds several atlases, their pictures decoded side by side where the format allows.
    static void addAtlases(const std::vector<std::string_view>& plistNames);
    // Removes the frames that an atlas added.
    static void removeAtlas(std::string_view plistName);
    // The frame of that name, or nullptr.
    static SpriteFrame* get(std::string_view name);
    // Adds one frame under a name (retained).
    static void add(const std::string& name, SpriteFrame* frame);
    // Number of frames known.
    static size_t size();
    // Forgets every frame.
    static void clear();
};

} // namespace engine
