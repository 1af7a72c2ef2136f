#pragma once
#include "engine/base/Ref.hpp"
#include "engine/base/Types.hpp"

#include <cstddef>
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

// Frames of the known atlases and of whole files, by name. An atlas's picture is loaded when one
// of its frames is first asked for (or ahead, on worker threads); once nothing uses any of its
// frames it may be let go, when the pictures held pass a budget.
class SpriteFrameCache {
public:
    // Makes an atlas's frames known (its frame list read now, see resources/README.md; its picture
    // loaded on first use); false when the list cannot be read, with one logged line. Frames
    // already known by name are replaced.
    static bool addAtlas(std::string_view plistName);
    // Makes several atlases known.
    static void addAtlases(const std::vector<std::string_view>& plistNames);
    // Starts decoding the pictures of these known atlases on worker threads, so that their first
    // use waits for nothing or less; returns at once.
    static void prefetchAtlases(const std::vector<std::string_view>& plistNames);
    // The same for the atlases that hold these frames.
    static void prefetchFrames(const std::vector<std::string_view>& frameNames);
    // Removes the frames that an atlas added.
    static void removeAtlas(std::string_view plistName);
    // True while the frames of a known atlas are made (they hold its picture).
    static bool isAtlasLoaded(std::string_view plistName);
    // The frame of that name (its atlas's picture loaded first when it is not), or nullptr.
    static SpriteFrame* get(std::string_view name);
    // Adds one frame under a name (retained).
    static void add(const std::string& name, SpriteFrame* frame);
    // Lets go of the pictures nobody draws, the longest unused first, while the loaded pictures
    // together pass the budget: an atlas none of whose frames is held outside this cache, a
    // whole-file frame likewise; files cached only for themselves always go. Their frames come
    // back, from the picture loaded anew, when asked for. Loading a picture makes room the same way.
    static void releaseUnused();
    // The bytes of pictures (4 a pixel) beyond which the unused ones are let go.
    static void setPictureBudget(size_t bytes);
    // About what the busiest screen draws (a minigame over the board over the menus): the unused
    // pictures kept below it spare decoding them again and never raise the peak.
    static constexpr size_t kDefaultPictureBudget = size_t(44) << 20;
    // Number of frames known.
    static size_t size();
    // Forgets every frame.
    static void clear();
};

} // namespace engine
