// Picture files loaded ahead, side by side: the WebP pictures decoded on worker threads must come
// out as SDL_image would give them, and broken files must be left to the usual load, which says why.
#include "engine/drawing/Renderer.hpp"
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

// 8 × 4 pixels: opaque red, green and blue columns, a half-transparent yellow one, the rest clear.
SDL_Surface* makePicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    const uint32_t columns[8] = {0xffff0000, 0xffff0000, 0xff00ff00, 0xff00ff00,
                                 0xff0000ff, 0xff0000ff, 0x80ffff00, 0x00000000};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            px[y * (s->pitch / 4) + x] = columns[x];
        }
    }
    return s;
}

uint32_t pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

} // namespace

TEST(PictureLoad, PreloadedWebpPicturesMatchWhatSdlImageGivesAndBrokenOnesAreLeftToTheUsualLoad) {
    kqtest::Harness h;
    SDL_Surface* picture = makePicture();
    const std::string webp = h.dataDir() + "/ahead.webp", png = h.dataDir() + "/ahead.png";
    const std::string broken = h.dataDir() + "/broken.webp";
    kqtest::writeLosslessWebp(picture, webp);
    IMG_SavePNG(picture, png.c_str());
    std::ofstream(broken, std::ios::binary) << "RIFF\x10\0\0\0WEBPVP8L not really";

    const size_t before = TextureCache::size();
    TextureCache::preload({webp, png, broken, webp, h.dataDir() + "/missing.webp"});
    EXPECT_EQ(TextureCache::size(), before + 2) << "only the good WebP and PNG pictures are decoded ahead";
    Texture* ahead = TextureCache::get(webp);
    ASSERT_NE(ahead, nullptr);
    EXPECT_TRUE(ahead->isRegionOpaque(0, 0, 6, 4));
    EXPECT_FALSE(ahead->isRegionOpaque(5, 0, 2, 4));
    EXPECT_FALSE(ahead->isOpaque());
    EXPECT_EQ(TextureCache::get(broken), nullptr);

    // Drawn side by side over white, both pictures give the same pixels.
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    for (const std::string* file : {&webp, &png}) {
        Sprite* s = Sprite::create(*file);
        s->setAnchorPoint({0, 1});
        s->setScale(4);
        s->setPosition(file == &webp ? 0.0f : 100.0f, 640);
        scene->addChild(s);
    }
    Director::instance().drawFrame();
    SDL_Surface* shot = Director::instance().getRenderer()->readPixels();
    ASSERT_NE(shot, nullptr);
    for (int x = 0; x < 32; x += 4) {
        SCOPED_TRACE(x);
        EXPECT_EQ(pixel(shot, x + 1, 2), pixel(shot, 100 + x + 1, 2));
    }
    EXPECT_EQ(pixel(shot, 4, 2) & 0xffffff, 0xff0000u); // red stays red: the byte order is right
    EXPECT_EQ(pixel(shot, 20, 2) & 0xffffff, 0x0000ffu);
    SDL_FreeSurface(shot);
    SDL_FreeSurface(picture);
}
