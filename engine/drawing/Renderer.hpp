#pragma once
#include "engine/base/Types.hpp"

#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Texture;

// One textured quad: the source rectangle of a texture (pixels, top-left origin) drawn over the
// local box (0, 0)-(width, height) of a node, placed by its world transform.
struct TextureQuad {
    Texture* texture = nullptr;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    float width = 0.0f, height = 0.0f; // local size, design units
    Affine world;
    Color3 color; // tint (white = none)
    uint8_t opacity = 255;
    bool flipX = false, flipY = false;
    bool sourceOpaque = false; // every source pixel is opaque: no blending needed
};

// What the engine draws with. One implementation sits on SDL_Renderer; each call takes the cheapest
// SDL path that gives the same pixels.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The renderer of the running program, or nullptr before start-up.
    static Renderer* current();
    static void setCurrent(Renderer* renderer);

    // Clears the frame to a colour and resets the clip stack.
    virtual void beginFrame(Color4 clear) = 0;
    // Shows the frame (no-op off-screen).
    virtual void endFrame() = 0;
    virtual void drawTexture(const TextureQuad& quad) = 0;
    // A solid rectangle over the local box (0, 0)-(size), placed by the world transform.
    virtual void fillRect(const Affine& world, Size size, Color4 color) = 0;
    // Restricts drawing to a world rectangle, intersected with the current clip.
    virtual void pushClip(const Rect& world) = 0;
    virtual void popClip() = 0;
    // The world rectangle that can still receive pixels (view ∩ clips); used for culling.
    virtual Rect visibleWorldRect() const = 0;
    // Output pixels per design unit (text is rasterized at this density to stay sharp).
    virtual float pixelsPerUnit() const = 0;
    // The SDL renderer underneath (texture creation).
    virtual SDL_Renderer* sdlRenderer() const = 0;
    // Copies the current frame into a new RGBA surface (caller frees); nullptr on failure.
    virtual SDL_Surface* readPixels() const = 0;

    // Counters of the current frame, for benchmarks and tests.
    struct Stats {
        int copies = 0;            // plain copies
        int rotatedCopies = 0;     // copies with angle or flip
        int geometry = 0;          // triangle geometry
        int transformedCopies = 0; // plain copies of pictures transformed in an earlier frame
        int rects = 0;
    };
    const Stats& stats() const { return stats_; }

protected:
    Stats stats_;
};

} // namespace engine
