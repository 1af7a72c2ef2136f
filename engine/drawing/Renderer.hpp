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
    // Shows the frame (no-op off-screen). With onlyWhenChanged, a frame that would draw exactly what
    // the frame on show did is neither drawn nor shown. Returns whether it was drawn.
    virtual bool endFrame(bool onlyWhenChanged = false) = 0;
    // The pixels on show are gone (the window was uncovered or resized): the next frame is drawn.
    virtual void invalidateShownFrame() {}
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
    // Design units from the bottom of the output to its top (design y points up, pixels down).
    virtual float viewHeight() const = 0;
    // The SDL renderer underneath (texture creation).
    virtual SDL_Renderer* sdlRenderer() const = 0;
    // Copies the last frame drawn into a new RGBA surface (caller frees); nullptr on failure. A shown
    // window frame is drawn again first, since showing it may leave the drawing buffer undefined.
    virtual SDL_Surface* readPixels() = 0;

    // Counters of the current frame, for benchmarks and tests.
    struct Stats {
        int copies = 0;            // plain copies
        int rotatedCopies = 0;     // copies with angle or flip
        int geometry = 0;          // triangle geometry
        int transformedCopies = 0; // plain copies of pictures transformed in an earlier frame
        int rects = 0;
        uint64_t framesDrawn = 0;       // since start-up: frames drawn and shown
        uint64_t framesSkipped = 0;     // since start-up: frames left undrawn because nothing changed
        uint64_t framesPartlyDrawn = 0; // since start-up: frames drawn only where they changed
    };
    const Stats& stats() const { return stats_; }

protected:
    Stats stats_;
};

} // namespace engine
