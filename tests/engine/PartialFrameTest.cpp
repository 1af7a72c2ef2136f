// A frame that changes little is drawn only where it changed; what it shows must be exactly what
// drawing the whole frame shows, and a change hidden under opaque pictures draws nothing.
#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/SdlRenderer.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "tests/support/Harness.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace engine;

namespace {

// A 60 × 40 picture with soft, see-through parts, so that blending and smoothing show any seam.
std::string writeSoftPicture(const std::string& dir) {
    // The caller gets a file path, not the surface; the sprites load the picture from disk as they
    // would any other.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            // Alpha runs from 80 to 255 and wraps: at y = 0, x = 58 gives 80 + 174 = 254, while x
            // = 59 gives 80 + 177 % 176 = 81. Such jumps between neighbours make a wrongly
            // smoothed edge visible.
            const uint32_t a = static_cast<uint32_t>(80 + (x * 3 + y * 2) % 176);
            // The pitch is in bytes and may exceed the width, so a quarter of it is the row step
            // in 32-bit pixels. Red ends at 59 × 4 = 236 and green at 39 × 6 = 234, so neither
            // spills into the next channel.
            px[y * (s->pitch / 4) + x] = a << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 6) << 8 | 200u;
        }
    }
    const std::string path = dir + "/soft.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

// A 200 × 150 box: soft see-through edges four pixels wide around an opaque inside.
std::string writeBox(const std::string& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 150, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            // The distance to the nearest side, 0 on the border itself. Alpha climbs 40, 90, 140,
            // 190 over the four outer rings and is 255 from the fifth on, which leaves 192 × 142
            // opaque pixels.
            const int edge = std::min({x, y, s->w - 1 - x, s->h - 1 - y});
            const uint32_t a = edge >= 4 ? 255u : static_cast<uint32_t>(40 + edge * 50);
            px[y * (s->pitch / 4) + x] = a << 24 | uint32_t(120 + y / 2) << 16 | uint32_t(x) << 8 | 60u;
        }
    }
    const std::string path = dir + "/box.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

// A 700 × 500 opaque picture of stripes.
std::string writeBackdrop(const std::string& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 700, 500, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            // Red steps up every 7 columns and green every 5 rows, so a part drawn one pixel off
            // differs at the stripe borders. Neither passes 99 at this size.
            px[y * (s->pitch / 4) + x] =
                0xff000000u | uint32_t((x / 7) % 256) << 16 | uint32_t((y / 5) % 256) << 8 | 90u;
        }
    }
    const std::string path = dir + "/backdrop.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

using Pixels = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The caller owns the surface and the deleter frees it. The read may give null, so the tests
// assert both pictures before comparing them.
Pixels shown() {
    return {Director::instance().getRenderer()->readPixels(), SDL_FreeSurface};
}

// Counts pixels whose colour differs at all, with no tolerance. The top byte, alpha, is masked
// out. Both surfaces must have 32-bit pixels and b must be at least as large as a, whose size sets
// the loops; each row is found by its own surface's pitch.
long differing(const SDL_Surface* a, const SDL_Surface* b) {
    long n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            n += (ra[x] & 0xffffff) != (rb[x] & 0xffffff);
        }
    }
    return n;
}

// The harness is a member, so it stands before SetUp runs and is destroyed only after TearDown.
// The node pointers are plain references into the running scene's tree.
struct PartialFrame : ::testing::Test {
    kqtest::Harness h;
    ColorLayer* backdrop = nullptr;
    Sprite* glider = nullptr;  // in the open
    Sprite* clipped = nullptr; // inside a clip
    Sprite* hidden = nullptr;  // under an opaque cover
    Sprite* boxed = nullptr;   // under a blended box's opaque inside

    void SetUp() override {
        Director::instance().setDrawOnDemand(false);
        const std::string picture = writeSoftPicture(h.dataDir());
        Scene* scene = Scene::create();
        backdrop = ColorLayer::create({40, 90, 160, 255}, {960, 640});
        scene->addChild(backdrop);
        glider = Sprite::create(picture);
        // From 300.4 the first case needs a move of just 0.7 to cross into the next pixel.
        glider->setPosition(300.4f, 320.7f);
        scene->addChild(glider);
        ClipNode* clip = ClipNode::create({200, 200});
        clip->setClipRect({500, 100, 200, 200});
        clipped = Sprite::create(picture);
        // The sprite is centred on its position and 60 wide, so it spans 475 to 535 and the clip,
        // starting at 500, cuts off its left 25 columns.
        clipped->setPosition(505, 150);
        clip->addChild(clipped);
        scene->addChild(clip);
        hidden = Sprite::create(picture);
        // It spans 820 to 880 by 480 to 520, wholly under the cover at 760 to 960 by 400 to 600.
        // Moved to (860, 505) it stays under; at (740, 505) it reaches from 710 to 770 and 50
        // columns show.
        hidden->setPosition(850, 500);
        scene->addChild(hidden);
        ColorLayer* cover = ColorLayer::create({200, 180, 20, 255}, {200, 200});
        cover->setPosition(760, 400);
        scene->addChild(cover);
        // The box drawn half as large again: its inside still hides what lies under it.
        boxed = Sprite::create(picture);
        boxed->setPosition(150, 520);
        scene->addChild(boxed);
        Sprite* box = Sprite::create(writeBox(h.dataDir()));
        // Scaled to 300 × 225, the box spans about 0 to 300 by 393 to 618, with soft edges some 6
        // pixels wide. The boxed picture, at 120 to 180 by 500 to 540, lies well inside them; at y
        // 415 it starts at 395, under the soft edge.
        box->setPosition(150.3f, 505.6f);
        box->setScale(1.5f);
        scene->addChild(box);
        Director::instance().runWithScene(scene);
        // A partial frame builds on what was drawn before, so the scene is drawn in full before
        // the first case changes it.
        h.step(3);
    }
    void TearDown() override { Director::instance().reset(); }

    static const Renderer::Stats& stats() { return Director::instance().getRenderer()->stats(); }
};

// The cases share one scene and are not undone, so their order matters: the second turn starts
// from the first one's 7.5 degrees, and the hidden picture first moves under the cover, then out
// of it.
TEST_F(PartialFrame, ShowsWhatTheWholeFrameShows) {
    struct Case {
        const char* what;
        std::function<void(PartialFrame&)> change;
        bool drawn, partly; // a frame is drawn; only in part
    };
    const Case cases[] = {
        {"a picture glides into the next pixel", [](PartialFrame& t) { t.glider->setPositionX(301.1f); },
         true, true},
        {"a picture glides a few pixels", [](PartialFrame& t) { t.glider->setPosition(303.2f, 318.1f); },
         true, true},
        {"a picture turns", [](PartialFrame& t) { t.glider->setRotation(7.5f); }, true, true},
        {"a turned picture turns on", [](PartialFrame& t) { t.glider->setRotation(-11.25f); }, true, true},
        {"a picture fades and is tinted",
         [](PartialFrame& t) {
             t.glider->setOpacity(120);
             t.glider->setColor({255, 120, 60});
         },
         true, true},
        {"a picture jumps across the view", [](PartialFrame& t) { t.glider->setPosition(100, 80); }, true,
         true},
        {"a picture half out of its clip moves", [](PartialFrame& t) { t.clipped->setPosition(490, 120); },
         true, true},
        {"a picture under an opaque cover moves", [](PartialFrame& t) { t.hidden->setPosition(860, 505); },
         false, false},
        {"a picture comes out from under the cover", [](PartialFrame& t) { t.hidden->setPosition(740, 505); },
         true, true},
        {"a picture under a blended box's opaque inside moves",
         [](PartialFrame& t) { t.boxed->setPosition(160, 530); }, false, false},
        {"a picture peeks out under the box's soft edge",
         [](PartialFrame& t) { t.boxed->setPosition(150, 415); }, true, true},
        {"the backdrop changes colour",
         [](PartialFrame& t) {
             // The backdrop fills 960 × 640 behind everything else, so its change is expected to
             // redraw the frame as a whole.
             t.backdrop->setColor({90, 30, 30});
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This has to be a copy: stats() refers to the renderer's live counters, and a reference
        // would make both differences zero.
        const Renderer::Stats before = stats();
        c.change(*this);
        h.step(1);
        EXPECT_EQ(stats().framesDrawn - before.framesDrawn, c.drawn ? 1u : 0u);
        EXPECT_EQ(stats().framesPartlyDrawn - before.framesPartlyDrawn, c.partly ? 1u : 0u);
        // Read before the full redraw below, which would replace it. The comparison matters for
        // undrawn frames too: it shows that skipping them left nothing stale on view.
        const Pixels afterChange = shown();
        Director::instance().drawFrame(); // the whole frame, drawn anew
        const Pixels whole = shown();
        ASSERT_TRUE(afterChange && whole);
        EXPECT_EQ(differing(afterChange.get(), whole.get()), 0);
    }
}

// A large picture under opaque ones is drawn only where it shows: the frame must look as when it
// is drawn whole, by SDL alone.
TEST(PartialFrames, LargePicturesUnderOpaqueOnesAreDrawnOnlyWhereTheyShow) {
    kqtest::Harness h;
    // The switch used below is called on SdlRenderer, so the test stops here if another renderer
    // is running.
    auto* renderer = dynamic_cast<SdlRenderer*>(Director::instance().getRenderer());
    ASSERT_TRUE(renderer);
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    const std::string backdrop = writeBackdrop(h.dataDir());
    Sprite* open = Sprite::create(backdrop); // partly under the covers
    // The 700 × 500 picture spans about 51 to 751 by 80 to 580.
    open->setPosition(400.6f, 330.2f);
    scene->addChild(open);
    ClipNode* clip = ClipNode::create({500, 400});
    clip->setClipRect({250, 150, 500, 400});
    Sprite* clipped = Sprite::create(backdrop);
    clipped->setPosition(520, 300);
    clipped->setRotation(4.5f);
    clip->addChild(clipped);
    scene->addChild(clip);
    // Two covers end at x = 370 and the third begins at 390, so a 20-pixel strip of the pictures
    // beneath stays open between them, besides what shows around the outside.
    for (const Rect& r : {Rect{37, 41, 333, 257}, Rect{390, 300, 411, 277}, Rect{120, 330, 250, 199}}) {
        ColorLayer* cover = ColorLayer::create({200, 180, 20, 255}, r.size);
        cover->setPosition(r.origin);
        scene->addChild(cover);
    }
    Sprite* soft = Sprite::create(writeSoftPicture(h.dataDir()));
    soft->setPosition(380, 310);
    // At 180 × 120 it spans 290 to 470 by 250 to 370, so it blends over all three covers and the
    // strip between them.
    soft->setScale(3.0f);
    scene->addChild(soft);
    // With alpha 100 this layer hides nothing: what lies under it must still be drawn, and a pixel
    // missed there would show through.
    ColorLayer* dim = ColorLayer::create({10, 20, 30, 100}, {600, 300}); // as behind a dialog
    dim->setPosition(150.5f, 200.2f);
    scene->addChild(dim);

    Director::instance().drawFrame();
    // Read straight after its own frame and taken as that frame's count; a running total would
    // make the second reading the larger one.
    const int inParts = Director::instance().getRenderer()->stats().copies;
    const Pixels cut = shown();
    renderer->setDrawOnlyWhatShows(false);
    Director::instance().drawFrame();
    const int whole = Director::instance().getRenderer()->stats().copies;
    const Pixels all = shown();
    // Switched back before the assertion, which leaves the test at once when it fails and would
    // otherwise skip this.
    renderer->setDrawOnlyWhatShows(true);
    ASSERT_TRUE(cut && all);
    // A picture cut round its covers takes several copies instead of one. Without this check the
    // pixel comparison would also pass if nothing had been cut.
    EXPECT_GT(inParts, whole) << "the backdrop is drawn in parts";
    EXPECT_EQ(differing(cut.get(), all.get()), 0);
    Director::instance().reset();
}

} // namespace
