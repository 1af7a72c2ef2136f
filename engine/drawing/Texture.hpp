#pragma once
#include "engine/base/Ref.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// A picture on the renderer. Remembers the colour and alpha modulation last set on it, so drawing
// only calls into SDL when they change.
class Texture : public Ref {
public:
    // A texture made from a surface (the surface is not kept); nullptr when there is no renderer
    // or SDL refuses. opaque: every pixel has alpha 255, so it can be drawn without blending.
    static Texture* createFromSurface(SDL_Surface* surface, bool opaque);
    // Loads a PNG, WebP or JPEG file found through the search paths; nullptr when missing or broken.
    static Texture* createFromFile(std::string_view name);
    // A picture whose pixels are only ever replaced by SDL_UpdateTexture (undefined until then);
    // on the software renderer they can be read (SoftwareBlit.hpp). nullptr when SDL refuses.
    static Texture* createUpdatable(int width, int height);
    ~Texture() override;

    SDL_Texture* sdlTexture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool isOpaque() const { return opaque_; }
    // True when all pixels of the rectangle (top-left origin) are opaque; known for pictures loaded
    // from files and atlases, false otherwise.
    bool isRegionOpaque(int x, int y, int w, int h) const;
    // Names the pixels this texture holds now: unique among all textures, renewed by markChanged.
    // A frame that draws the same stamps in the same way shows the same pixels.
    uint64_t stamp() const { return stamp_; }
    // Notes that the pixels were drawn anew (a redrawn layer).
    void markChanged();

    // Modulation state cache used by the renderer.
    uint32_t appliedColorMod = 0xffffff;
    uint8_t appliedAlphaMod = 255;
    int appliedBlend = -1;

private:
    friend class TextureFill;
    Texture() = default;
    // Wraps a texture made by SDL (blending on); autoreleased.
    static Texture* adopt(SDL_Texture* sdl, int width, int height, bool opaque);
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    uint64_t stamp_ = 0;
    // One bit per pixel, set when the pixel is opaque; empty for textures not loaded from files.
    std::vector<uint8_t> opaqueBits_;
    friend class TextureCache;
};

// Textures loaded from files, shared by name. A file's pixels are decoded straight into its
// texture: no second copy of them is made or kept.
class TextureCache {
public:
    // The texture of a file (loaded on first use, or finished when it is being decoded ahead);
    // nullptr when it cannot be loaded (counted as a missing picture, logged once).
    static Texture* get(std::string_view name);
    // Starts decoding the files not cached yet, those that allow it side by side on worker threads,
    // and returns at once; get() then waits only for what is not done. Files that fail are left to
    // get(), which logs and counts them.
    static void prefetch(const std::vector<std::string>& names);
    // As prefetch, then waits until every one of them is decoded.
    static void preload(const std::vector<std::string>& names);
    // True while the file is cached or being decoded ahead.
    static bool holds(std::string_view name);
    // Drops the cache's reference to one file's texture.
    static void remove(std::string_view name);
    // Drops the textures that nobody else holds, except those decoded ahead and not asked for yet.
    static void releaseUnused();
    // Drops every cached texture (at shutdown, or before the renderer goes away).
    static void clear();
    // Number of cached textures, those being decoded ahead included.
    static size_t size();
    // The pixels those textures hold, 4 bytes a pixel.
    static size_t bytes();
    // Called with the bytes of each texture about to be made from a file, before it is: the
    // holder of the pictures lets unused ones go to make room.
    static void setRoomMaker(void (*makeRoom)(size_t bytes));
};

} // namespace engine
