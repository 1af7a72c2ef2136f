// Pictures held only while a screen uses them: an atlas is loaded when one of its frames is first
// asked for, let go once nothing but the cache holds its frames, and loaded again, drawing the same
// pixels, when a screen asks anew. Pictures are decoded straight into their textures and must hold
// the pixels SDL_image gives.
#include "engine/base/Ref.hpp"
#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/drawing/Texture.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "tests/support/Harness.hpp"
#include "tests/support/PictureBytes.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// 8 × 4 pixels: the left half opaque red and green rows, the right half blue fading to clear.
SDL_Surface* makePicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            px[y * (s->pitch / 4) + x] = x < 4 ? (y % 2 ? 0xff00ff00 : 0xffff0000)
                                               : (static_cast<uint32_t>(255 - 60 * (x - 4)) << 24) | 0x2040ff;
        }
    }
    return s;
}

// An atlas of the picture: "left.png" and "right.png", its two halves.
std::string writeAtlas(const std::string& dir) {
    SDL_Surface* picture = makePicture();
    kqtest::writeLosslessWebp(picture, dir + "/halves.webp");
    SDL_FreeSurface(picture);
    const std::string plist = dir + "/halves.plist";
    std::ofstream(plist) << "<?xml version=\"1.0\"?><plist><dict><key>frames</key><dict>"
                            "<key>left.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
                            "<key>right.png</key><dict><key>frame</key><string>{{4,0},{4,4}}</string></dict>"
                            "</dict><key>metadata</key><dict><key>textureFileName</key><string>halves.webp"
                            "</string></dict></dict></plist>";
    return plist;
}

// The scene's pixels in the top-left 40 × 40, where the frames are drawn at scale 8.
std::vector<uint32_t> corner() {
    Director::instance().drawFrame();
    SDL_Surface* shot = Director::instance().getRenderer()->readPixels();
    std::vector<uint32_t> px;
    for (int y = 0; shot && y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            px.push_back(static_cast<const uint32_t*>(shot->pixels)[y * (shot->pitch / 4) + x]);
        }
    }
    SDL_FreeSurface(shot);
    return px;
}

Sprite* addFrame(Scene* scene, const char* name) {
    Sprite* s = Sprite::create(name);
    s->setAnchorPoint({0, 1});
    s->setScale(8);
    s->setPosition(0, 640);
    scene->addChild(s);
    return s;
}

} // namespace

// Pictures nobody uses go only beyond the budget: none here, so that any unused one goes.
struct NoPictureBudget {
    NoPictureBudget() { SpriteFrameCache::setPictureBudget(0); }
    ~NoPictureBudget() { SpriteFrameCache::setPictureBudget(SpriteFrameCache::kDefaultPictureBudget); }
};

TEST(AtlasLifetime, AnAtlasIsLetGoWhenNoScreenUsesItAndDrawsTheSameWhenLoadedAgain) {
    kqtest::Harness h;
    NoPictureBudget noBudget;
    const std::string plist = writeAtlas(h.dataDir());
    ASSERT_TRUE(SpriteFrameCache::addAtlas(plist));
    EXPECT_FALSE(SpriteFrameCache::isAtlasLoaded(plist)) << "made known, not yet loaded";

    Scene* base = Scene::create();
    Director::instance().runWithScene(base);
    Scene* screen = Scene::create();
    addFrame(screen, "left.png");
    EXPECT_TRUE(SpriteFrameCache::isAtlasLoaded(plist));
    Director::instance().pushScene(screen);
    h.step(2);
    const std::vector<uint32_t> before = corner();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before[0] & 0xffffff, 0xff0000u);

    SpriteFrameCache::releaseUnused();
    EXPECT_TRUE(SpriteFrameCache::isAtlasLoaded(plist)) << "a shown frame keeps its atlas";

    // A frame held by the game, in no sprite, keeps it too.
    SpriteFrame* held = SpriteFrameCache::get("right.png");
    held->retain();
    Director::instance().popScene();
    h.step(1);
    corner(); // frames drawn after it: the renderer lets go of what it drew last
    corner();
    h.step(3);
    EXPECT_TRUE(SpriteFrameCache::isAtlasLoaded(plist));
    held->release();

    // Once nothing holds a frame, the next freed screen lets the atlas go.
    Director::instance().pushScene(Scene::create());
    h.step(2);
    Director::instance().popScene();
    h.step(3);
    EXPECT_FALSE(SpriteFrameCache::isAtlasLoaded(plist));

    Scene* again = Scene::create();
    addFrame(again, "left.png");
    EXPECT_TRUE(SpriteFrameCache::isAtlasLoaded(plist));
    Director::instance().pushScene(again);
    h.step(2);
    EXPECT_EQ(corner(), before) << "the reloaded picture draws the same pixels";
}

TEST(AtlasLifetime, UnusedPicturesStayWithinTheBudgetAndTheLongestUnusedGoesFirst) {
    kqtest::Harness h;
    const std::string plist = writeAtlas(h.dataDir());
    ASSERT_TRUE(SpriteFrameCache::addAtlas(plist));
    SpriteFrameCache::setPictureBudget(SpriteFrameCache::kDefaultPictureBudget);
    Sprite* whole = Sprite::create(h.dataDir() + "/halves.webp"); // the same picture as a whole file
    ASSERT_NE(SpriteFrameCache::get("left.png"), nullptr);
    EXPECT_NE(whole->getSpriteFrame(), nullptr);
    AutoreleasePool::drain(); // nothing holds either picture now
    SpriteFrameCache::releaseUnused();
    EXPECT_TRUE(SpriteFrameCache::isAtlasLoaded(plist)) << "within the budget, unused pictures stay";

    // Room for one of the two 128-byte pictures: the one asked for longest ago goes.
    ASSERT_NE(SpriteFrameCache::get("right.png"), nullptr); // the atlas is the newer now
    SpriteFrameCache::setPictureBudget(128 + TextureCache::bytes());
    EXPECT_TRUE(SpriteFrameCache::isAtlasLoaded(plist));
    EXPECT_EQ(SpriteFrameCache::size(), 2u) << "the whole-file frame went";
    SpriteFrameCache::setPictureBudget(0);
    EXPECT_FALSE(SpriteFrameCache::isAtlasLoaded(plist));
    SpriteFrameCache::setPictureBudget(SpriteFrameCache::kDefaultPictureBudget);
}

TEST(AtlasLifetime, APictureDecodedAheadIsKeptUntilItsFirstUse) {
    kqtest::Harness h;
    NoPictureBudget noBudget;
    const std::string plist = writeAtlas(h.dataDir());
    ASSERT_TRUE(SpriteFrameCache::addAtlas(plist));
    SpriteFrameCache::prefetchAtlases({plist});
    SpriteFrameCache::releaseUnused();
    EXPECT_TRUE(TextureCache::holds(h.dataDir() + "/halves.webp"));
    ASSERT_NE(SpriteFrameCache::get("right.png"), nullptr);
    EXPECT_TRUE(SpriteFrameCache::isAtlasLoaded(plist));
    EXPECT_FALSE(TextureCache::holds(h.dataDir() + "/halves.webp")) << "the frames hold the picture now";
}

TEST(AtlasLifetime, TexturesDecodedInPlaceHoldThePixelsTheDecoderGives) {
    kqtest::Harness h;
    SDL_Surface* picture = makePicture();
    const std::string webp = h.dataDir() + "/inplace.webp", png = h.dataDir() + "/inplace.png";
    kqtest::writeLosslessWebp(picture, webp);
    IMG_SavePNG(picture, png.c_str());
    SDL_FreeSurface(picture);
    SDL_Renderer* sdl = Director::instance().getRenderer()->sdlRenderer();
    for (const std::string& path : {webp, png}) {
        SCOPED_TRACE(path);
        // SDL_image's pixels, as pictures were loaded before they were decoded in place.
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        for (bool ahead : {false, true}) {
            SCOPED_TRACE(ahead ? "decoded ahead" : "decoded on use");
            TextureCache::remove(path);
            if (ahead) {
                TextureCache::prefetch({path});
            }
            Texture* t = TextureCache::get(path);
            ASSERT_NE(t, nullptr);
            // Copied without blending onto cleared pixels, the texture shows exactly what it holds.
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
            SDL_RenderClear(sdl);
            SDL_SetTextureBlendMode(t->sdlTexture(), SDL_BLENDMODE_NONE);
            const SDL_Rect rect{0, 0, t->width(), t->height()};
            SDL_RenderCopy(sdl, t->sdlTexture(), nullptr, &rect);
            SDL_SetTextureBlendMode(t->sdlTexture(), SDL_BLENDMODE_BLEND);
            std::vector<uint32_t> shown(static_cast<size_t>(rect.w * rect.h));
            ASSERT_EQ(SDL_RenderReadPixels(sdl, &rect, SDL_PIXELFORMAT_ARGB8888, shown.data(), rect.w * 4),
                      0);
            for (int y = 0; y < rect.h; ++y) {
                for (int x = 0; x < rect.w; ++x) {
                    const uint32_t want =
                        static_cast<const uint32_t*>(expected->pixels)[y * (expected->pitch / 4) + x];
                    EXPECT_EQ(shown[static_cast<size_t>(y * rect.w + x)], want) << x << "," << y;
                }
            }
            EXPECT_EQ(t->isRegionOpaque(0, 0, 4, 4), true);
            EXPECT_EQ(t->isRegionOpaque(4, 0, 1, 4), true);
            EXPECT_EQ(t->isRegionOpaque(5, 0, 1, 4), false);
        }
        SDL_FreeSurface(expected);
    }
}
