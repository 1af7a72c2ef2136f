// Pixels of a known scene: a coloured rectangle, a sprite, a tint, a clip.
#include "engine/ClipNode.hpp"
#include "engine/ColorLayer.hpp"
#include "engine/Diagnostics.hpp"
#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/Sprite.hpp"
#include "tests/support/Harness.hpp"

#include <SDL.h>
#include <SDL_image.h>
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
