// Pixels of a known scene: a coloured rectangle, a sprite, a tint, a clip.
#include "engine/base/Diagnostics.hpp"
#include "engine/drawing/Renderer.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "tests/support/Harness.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// A 40 × 20 picture: left half pure red, right half pure blue, all opaque.
std::string writePicture(const std::string& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 20, 20}, right{20, 0, 20, 20};
    SDL_FillRect(s, &left, 0xffff0000);
    SDL_FillRect(s, &right, 0xff0000ff);
    const std::string path = dir + "/pic.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

uint32_t rgb(uint32_t argb) {
    return argb & 0xffffff;
}

} // namespace

TEST(Render, RectangleAndSpriteLandWhereTheyArePlaced) {
    kqtest::Harness h;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    auto* rect = ColorLayer::create({0, 255, 0, 255}, {100, 50});
    rect->setPosition(10, 20); // bottom-left corner in design units, y up
    scene->addChild(rect);
    Sprite* sprite = Sprite::create(writePicture(h.dataDir()));
    ASSERT_EQ(sprite->getContentSize(), (Size{40, 20}));
    sprite->setPosition(500, 300); // centre
    scene->addChild(sprite);
    h.step();
    // Window pixel rows count from the top: design y 20..70 is rows 570..620.
    EXPECT_EQ(rgb(h.pixelAt(60, 600)), 0x00ff00u);
    EXPECT_EQ(rgb(h.pixelAt(120, 600)), 0x000000u);
    EXPECT_EQ(rgb(h.pixelAt(60, 560)), 0x000000u);
    EXPECT_EQ(rgb(h.pixelAt(485, 340)), 0xff0000u);
    EXPECT_EQ(rgb(h.pixelAt(515, 340)), 0x0000ffu);
    sprite->setFlippedX(true);
    EXPECT_EQ(rgb(h.pixelAt(485, 340)), 0x0000ffu);
    sprite->setFlippedX(false);
    sprite->setRotation(180);
    EXPECT_EQ(rgb(h.pixelAt(485, 340)), 0x0000ffu);
    sprite->setRotation(0);
    sprite->setColor({0, 0, 0});
    EXPECT_EQ(rgb(h.pixelAt(485, 340)), 0x000000u);
}

TEST(Render, ClipsIntersectAndHideWhatIsOutside) {
    kqtest::Harness h;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    ClipNode* outer = ClipNode::create({200, 200});
    outer->setPosition(100, 100);
    ClipNode* inner = ClipNode::create({200, 200});
    inner->setPosition(100, 100); // overlaps the outer clip on 100 × 100 only
    inner->addChild(ColorLayer::create({255, 255, 255, 255}, {400, 400}));
    outer->addChild(inner);
    scene->addChild(outer);
    h.step();
    EXPECT_EQ(rgb(h.pixelAt(250, 390)), 0xffffffu); // design (250, 250): inside both
    EXPECT_EQ(rgb(h.pixelAt(350, 190)), 0x000000u); // design (350, 450): inside the inner only
    EXPECT_EQ(rgb(h.pixelAt(150, 490)), 0x000000u); // design (150, 150): inside the outer only
}

TEST(Render, AMissingPictureGivesAnEmptySpriteAndIsCountedOnce) {
    kqtest::Harness h;
    Diagnostics::reset();
    Sprite* a = Sprite::create("no_such_picture.png");
    Sprite* b = Sprite::create("no_such_picture.png");
    EXPECT_EQ(a->getSpriteFrame(), nullptr);
    EXPECT_EQ(b->getContentSize(), (Size{}));
    EXPECT_EQ(Diagnostics::missingCount(MissingKind::Picture), 1);
}

namespace {

// A 160 × 100 picture with four flat quadrants (red, green / blue, white), so a mirrored or
// misplaced part of it shows as a block of wrong colour.
std::string writeQuadrants(const std::string& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 160, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect parts[4] = {{0, 0, 80, 50}, {80, 0, 80, 50}, {0, 50, 80, 50}, {80, 50, 80, 50}};
    const uint32_t colours[4] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff};
    for (int i = 0; i < 4; ++i) {
        SDL_FillRect(s, &parts[i], colours[i]);
    }
    const std::string path = dir + "/quadrants.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

SDL_Surface* frame() {
    Director::instance().drawFrame();
    return Director::instance().getRenderer()->readPixels();
}

uint32_t at(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
}

} // namespace

// A rotated picture hanging over the edge of the view is drawn from only the part of it that can
// show; what shows must be what the whole picture would have shown there.
TEST(Render, ARotatedPictureCutAtTheViewEdgeShowsWhatTheWholeOneWould) {
    kqtest::Harness h;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    Sprite* sprite = Sprite::create(writeQuadrants(h.dataDir()));
    scene->addChild(sprite);
    struct Case {
        float rotation;
        bool flipX, flipY;
        float scale;
    };
    const Case cases[] = {
        {30, false, false, 1.0f}, {-75, true, false, 1.0f}, {200, false, true, 1.5f}, {12, true, true, 0.8f}};
    const Vec2 inside{480, 320};
    const Vec2 shift{-470, 300}; // whole pixels, so the rotation itself samples the same way
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setScale(c.scale);
        sprite->setPosition(inside);
        SDL_Surface* whole = frame();
        sprite->setPosition(inside + shift);
        SDL_Surface* cut = frame();
        ASSERT_TRUE(whole && cut);
        const int dx = static_cast<int>(shift.x), dy = -static_cast<int>(shift.y);
        // A pixel is wrong when each of its channels is not within the range the whole picture has
        // one step around it: the cut part may land up to a pixel off, never show another part.
        auto seenNear = [&](uint32_t colour, int wx, int wy) {
            for (int shiftBits : {0, 8, 16}) {
                int lo = 255, hi = 0;
                for (int oy = -1; oy <= 1; ++oy) {
                    for (int ox = -1; ox <= 1; ++ox) {
                        const int x = std::clamp(wx + ox, 0, whole->w - 1);
                        const int y = std::clamp(wy + oy, 0, whole->h - 1);
                        const int v = static_cast<int>(at(whole, x, y) >> shiftBits & 255);
                        lo = std::min(lo, v), hi = std::max(hi, v);
                    }
                }
                const int v = static_cast<int>(colour >> shiftBits & 255);
                if (v < lo - 8 || v > hi + 8) {
                    return false;
                }
            }
            return true;
        };
        long shown = 0, wrong = 0;
        for (int y = 0; y < cut->h; ++y) {
            for (int x = 0; x < cut->w; ++x) {
                const int wx = x - dx, wy = y - dy;
                if (wx < 0 || wy < 0 || wx >= whole->w || wy >= whole->h) {
                    continue;
                }
                shown += at(whole, wx, wy) != 0;
                wrong += !seenNear(at(cut, x, y), wx, wy);
            }
        }
        EXPECT_GT(shown, 1000); // the corner really shows a part of the picture
        EXPECT_LE(wrong, shown / 200);
        SDL_FreeSurface(whole);
        SDL_FreeSurface(cut);
    }
}

namespace {

long differingPixels(const SDL_Surface* a, const SDL_Surface* b) {
    long n = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            n += at(a, x, y) != at(b, x, y);
        }
    }
    return n;
}

const Renderer::Stats& drawnStats() {
    return Director::instance().getRenderer()->stats();
}

} // namespace

// The software renderer transforms a picture drawn the same way twice in a row only once; the copy
// of that picture must look exactly as SDL's own transform, whatever its modulation.
TEST(Render, APictureTransformedTheSameWayAgainIsCopiedAsSdlDrewIt) {
    kqtest::Harness h;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    scene->addChild(ColorLayer::create({40, 90, 160, 255}, {960, 640}));
    Sprite* sprite = Sprite::create(writeQuadrants(h.dataDir()));
    sprite->setPosition(400.3f, 300.6f);
    scene->addChild(sprite);
    struct Case {
        float rotation, scale;
        bool flipX;
        uint8_t opacity;
        Color3 color;
    };
    const Case cases[] = {{37, 1.3f, false, 255, Color3::white()},
                          {-120, 0.7f, true, 128, Color3::white()},
                          {0, 2.5f, false, 255, {255, 128, 0}},
                          {0, 1.0f, true, 200, Color3::white()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scale);
        sprite->setFlippedX(c.flipX);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.color);
        SDL_Surface* bySdl = frame(); // first frame of this transform: SDL transforms it
        EXPECT_EQ(drawnStats().transformedCopies, 0);
        SDL_Surface* copied = frame();
        EXPECT_EQ(drawnStats().transformedCopies, 1);
        // SDL's own rotation may leave a dark fringe along one edge that the copy does not have; no
        // more than the outline may differ.
        EXPECT_LE(differingPixels(bySdl, copied), static_cast<long>(2 * (160 + 100) * c.scale));
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(copied);
    }
    // Inside a clip: making the transformed picture must not lose the clip of what follows.
    ClipNode* clip = ClipNode::create({400, 640});
    clip->setClipRect({0, 0, 400, 640});
    sprite->retain();
    sprite->removeFromParent();
    clip->addChild(sprite);
    sprite->release();
    scene->addChild(clip);
    sprite->setRotation(25);
    sprite->setScale(1.0f);
    sprite->setOpacity(255);
    sprite->setColor(Color3::white());
    sprite->setFlippedX(false);
    SDL_Surface* clippedBySdl = frame();
    SDL_Surface* clippedCopy = frame();
    EXPECT_EQ(drawnStats().transformedCopies, 1);
    EXPECT_LE(differingPixels(clippedBySdl, clippedCopy), static_cast<long>(2 * (160 + 100)));
    EXPECT_EQ(at(clippedCopy, 460, 320), 0x285aa0u) << "the clip was lost";
    SDL_FreeSurface(clippedBySdl);
    SDL_FreeSurface(clippedCopy);
    sprite->retain();
    sprite->removeFromParent();
    scene->addChild(sprite);
    sprite->release();

    // An opaque picture copied without blending must blend again once it fades.
    sprite->setRotation(0);
    sprite->setFlippedX(false);
    sprite->setColor(Color3::white());
    sprite->setOpacity(255);
    sprite->setScale(2.0f);
    Director::instance().drawFrame();
    Director::instance().drawFrame();
    sprite->setOpacity(100);
    SDL_Surface* faded = frame();
    EXPECT_EQ(drawnStats().transformedCopies, 1);
    const uint32_t red = at(faded, 330, 300); // the red quadrant over the blue backdrop
    EXPECT_NEAR(static_cast<int>(red >> 16), 255 * 100 / 255 + 40 * 155 / 255, 2);
    EXPECT_NEAR(static_cast<int>(red & 255), 160 * 155 / 255, 2);
    SDL_FreeSurface(faded);
}

// A transform that changes every frame is left to SDL: nothing is made for it.
TEST(Render, APictureSwingingEveryFrameIsNotTransformedAhead) {
    kqtest::Harness h;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    Sprite* sprite = Sprite::create(writeQuadrants(h.dataDir()));
    sprite->setPosition(480, 320);
    scene->addChild(sprite);
    for (int i = 0; i < 10; ++i) {
        sprite->setRotation(static_cast<float>(i));
        Director::instance().drawFrame();
        EXPECT_EQ(drawnStats().transformedCopies, 0);
        EXPECT_EQ(drawnStats().rotatedCopies, i == 0 ? 0 : 1);
    }
}

TEST(Render, TranslucentPiecesSharingAnEdgeNeitherOverlapNorLeaveAGap) {
    kqtest::Harness h;
    // Rows of dims laid edge to edge from fractional starts, left of the view too, the second piece
    // a see-through picture: a column drawn twice would be darker, one left out lighter.
    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, 50, 50, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(grey, nullptr, 0x80000000u);
    const std::string picture = h.dataDir() + "/grey.png";
    IMG_SavePNG(grey, picture.c_str());
    SDL_FreeSurface(grey);
    const float starts[] = {-0.7f, -45.6f, 10.3f};
    const float widths[] = {100.4f, 37.35f, 250.55f, 61.2f};
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create({255, 255, 255, 255}, {960, 640}));
    float middles[3] = {}, ends[3] = {};
    for (int row = 0; row < 3; ++row) {
        const float y = 100.0f + 200.0f * static_cast<float>(row);
        float x = starts[row];
        for (int piece = 0; piece < 4; ++piece) {
            if (piece == 1) {
                Sprite* glass = Sprite::create(picture);
                glass->setScale(widths[piece] / 50, 1.0f);
                glass->setPosition(x + widths[piece] / 2, y + 25);
                scene->addChild(glass);
                middles[row] = x + widths[piece] / 2;
            } else {
                ColorLayer* dim = ColorLayer::create({0, 0, 0, 128}, {widths[piece], 50});
                dim->setPosition(x, y);
                scene->addChild(dim);
            }
            x += widths[piece];
        }
        ends[row] = x;
    }
    Director::instance().runWithScene(scene);
    h.step();
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(starts[row]);
        const int y = 640 - 125 - 200 * row; // the middle of the row, counted from the top
        const int first = std::max(0, static_cast<int>(std::lround(starts[row])));
        const int end = static_cast<int>(std::lround(ends[row]));
        const uint32_t dimmed = rgb(h.pixelAt(first, y));
        const uint32_t glassy = rgb(h.pixelAt(static_cast<int>(middles[row]), y));
        EXPECT_NE(dimmed, 0xffffffu);
        EXPECT_NE(glassy, 0xffffffu);
        int unlike = 0;
        for (int px = first; px < end; ++px) {
            const uint32_t c = rgb(h.pixelAt(px, y));
            unlike += c != dimmed && c != glassy;
        }
        EXPECT_EQ(unlike, 0);
        EXPECT_EQ(rgb(h.pixelAt(end, y)), 0xffffffu) << "the last edge";
    }
}
