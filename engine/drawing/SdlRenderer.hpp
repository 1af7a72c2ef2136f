#pragma once
#include "engine/drawing/CoverPieces.hpp"
#include "engine/drawing/DirtyRegion.hpp"
#include "engine/drawing/OpaqueCores.hpp"
#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/SdlDrawCall.hpp"
#include "engine/drawing/SoftwareRotation.hpp"
#include "engine/drawing/TransformCache.hpp"

#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// The renderer on SDL_Renderer: each quad becomes its cheapest SDL call (SdlDrawCall.hpp), and
// texture modulation and blending are set only when they change. On SDL's software renderer,
// pictures transformed the same way frame after frame are transformed once (TransformCache.hpp),
// and those turning from frame to frame are rotated only where they show (SoftwareRotation.hpp).
// A frame's calls are planned first and carried out at endFrame, so a frame that would draw what is
// already on show can be dropped without touching a pixel. On the software renderer, whose pixels
// stay from frame to frame, a frame that changes little is drawn only where it differs from the
// frame on show (DirtyRegion.hpp).
class SdlRenderer : public Renderer {
public:
    // Wraps an SDL renderer whose output is pixelWidth × pixelHeight and shows designHeight units
    // from top to bottom. Does not take ownership.
    SdlRenderer(SDL_Renderer* renderer, int pixelWidth, int pixelHeight, float designHeight);
    ~SdlRenderer() override;

    // Follows a change of the output size (window resized).
    void setOutputSize(int pixelWidth, int pixelHeight, float designHeight);
    // The picture a software renderer without a window draws into: plain copies are then written
    // into it straight (SoftwareBlit.hpp), as they are into a window's.
    void setOffscreenOutput(SDL_Surface* surface) { offscreen_ = surface; }

    void beginFrame(Color4 clear) override;
    bool endFrame(bool onlyWhenChanged = false) override;
    void invalidateShownFrame() override { shownValid_ = false; }
    void drawTexture(const TextureQuad& quad) override;
    void fillRect(const Affine& world, Size size, Color4 color) override;
    void pushClip(const Rect& world) override;
    void popClip() override;
    Rect visibleWorldRect() const override { return clipWorld_.back(); }
    float pixelsPerUnit() const override { return scale_; }
    float viewHeight() const override { return designHeight_; }
    SDL_Renderer* sdlRenderer() const override { return renderer_; }
    SDL_Surface* readPixels() override;

    // True when this is SDL's software renderer.
    bool isSoftware() const { return software_; }
    // Whether only what can show is drawn (on by default): a frame that changes little only where
    // it changed, and only the parts of large pictures that opaque ones drawn later leave uncovered.
    // Off, every drawn frame is drawn whole, call by call, pictures turned by SDL itself: the
    // baseline to measure against.
    void setDrawOnlyWhatShows(bool on) { onlyWhatShows_ = on; }

private:
    // One planned SDL call of the frame.
    struct Op {
        enum class Kind : uint8_t { Quad, Rect, Clip } kind = Kind::Quad;
        Texture* texture = nullptr; // Quad: retained until carried out
        SdlQuadCall quad;
        SdlRectCall rect;
        SDL_Rect clip{};   // Clip; w = 0 for no clip
        uint64_t hash = 0; // of everything that decides its pixels
        SDL_Rect bounds{}; // pixels it may touch (within its clip)
        SDL_Rect opaque{}; // pixels it surely paints opaque; w = 0 for none
    };
    // Where a call is drawn in parts.
    struct Parts {
        size_t first = 0, count = 0; // in parts_; count 0: drawn whole
    };
    // What is left of a call of the frame on show, to tell what the next frame changes.
    struct Shown {
        Op::Kind kind = Op::Kind::Quad;
        uint64_t hash = 0;
        SDL_Rect bounds{};
    };
    PixelMapping mapping() const { return {scale_, designHeight_}; }
    void queueClip();
    // Carries out the planned calls of the frame on the drawing buffer, within region_.
    void drawPlanned();
    // The rectangles where the planned frame differs from the one on show, or nullptr when the
    // whole frame is to be drawn.
    const std::vector<SDL_Rect>* changedRegions();
    void drawRegions(const std::vector<SDL_Rect>& regions);
    // Carries out the calls that can show in region_.
    void drawOps();
    // Finds the parts of large calls that opaque calls after them leave uncovered (partsOf_).
    void findUncoveredParts(size_t from);
    void carryOutInParts(const Op& op, const Parts& parts);
    void carryOut(const Op& op);
    // Where plain copies can be written straight, for the frame being drawn: nullptr when SDL draws
    // them.
    SDL_Surface* directOutput() const;
    // Writes a plain, unmodulated copy of a streaming picture into output_ itself; false when SDL
    // must draw it.
    bool copyDirectly(SDL_Texture* texture, const SdlQuadCall& call);
    // Blends a filled rectangle into output_ itself, as SDL's own pixel-at-a-time fill would; false
    // when SDL must fill it.
    bool fillDirectly(const SdlRectCall& call);
    void applyClip(const SDL_Rect& clip);
    void keepShown();
    // Shows the drawn frame: only the regions when it was drawn in parts, else all of it. False when
    // the window no longer has the frame's size, so that what it shows must be drawn whole again.
    bool present(const std::vector<SDL_Rect>* regions);
    // False while the window has another size than the frames are planned for: it changed under
    // them and the new size is not laid out yet.
    bool windowHasFrameSize() const;
    static uint64_t hashQuad(const Texture& texture, const SdlQuadCall& call, bool software);
    static uint64_t hashRect(const SdlRectCall& call);
    void mix(uint64_t word) { hash_ = mixed(hash_, word); }
    static uint64_t mixed(uint64_t hash, uint64_t word) {
        return (hash ^ word) * 0x100000001b3ull + (hash >> 29);
    }

    SDL_Renderer* renderer_;
    int pixelWidth_, pixelHeight_;
    float designHeight_;
    float scale_;
    std::vector<Rect> clipWorld_; // [0] = the whole view
    int drawBlend_ = -1;
    bool software_ = false;
    std::unique_ptr<TransformCache> transforms_; // software renderer only
    std::unique_ptr<SoftwareRotation> rotation_; // software renderer only
    std::unique_ptr<OpaqueCores> cores_;         // software renderer only
    SDL_Rect drawClip_{};                        // pixels that can receive the call being carried out
    SDL_Rect planClip_{};                        // pixels the clip lets through while planning
    SDL_Rect region_{};                          // the part of the frame being drawn
    bool partial_ = false;                       // drawing only the changed part
    bool onlyWhatShows_ = true;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Surface* output_ = nullptr; // while a frame is drawn: see directOutput
    DirtyRegion hidden_;            // what opaque calls cover, walking back through the frame
    std::vector<SDL_Rect> parts_;   // the uncovered parts of large calls
    std::vector<Parts> partsOf_;    // one for each call
    std::vector<SDL_Rect> covers_;  // what each call paints opaque, for coverPieces_
    CoverPieces coverPieces_;       // a changed region cut by what hides its parts
    std::vector<Op> ops_;           // the frame being planned (capacity kept from frame to frame)
    Color4 clear_;
    uint64_t hash_ = 0;      // of the frame being planned
    uint64_t shownHash_ = 0; // of the frame on show
    bool shownValid_ = false;
    std::vector<Shown> shown_; // the calls of the frame on show
    Color4 shownClear_;
    DirtyRegion dirty_;
};

} // namespace engine
