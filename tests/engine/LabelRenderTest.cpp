// Labels drawn headless: where their pixels land, outline and tint, pixel density, and that an
// unchanged label is never rasterized again.
#include "engine/drawing/Renderer.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/FontCache.hpp"
#include "engine/text/Label.hpp"
#include "tests/support/Harness.hpp"

#include <SDL.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace engine;

namespace {

const std::string kLatin = KQ_NOTO_DIR "NotoSans-Regular.ttf";
const std::string kDevanagari = KQ_NOTO_DIR "NotoSansDevanagari-Regular.ttf";
const std::string kArabic = KQ_NOTO_DIR "NotoNaskhArabic-Regular.ttf";

uint8_t red(uint32_t p) {
    return (p >> 16) & 0xff;
}
uint8_t green(uint32_t p) {
    return (p >> 8) & 0xff;
}
uint8_t blue(uint32_t p) {
    return p & 0xff;
}

// The current frame, read once (drawn again first, as the harness does for single pixels).
class Frame {
public:
    Frame() {
        Director::instance().drawFrame();
        surface_ = Director::instance().getRenderer()->readPixels();
    }
    ~Frame() { SDL_FreeSurface(surface_); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    // 0xAARRGGBB at a window pixel (top-left origin).
    uint32_t at(int x, int y) const {
        return static_cast<const uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Window pixels that differ from a background colour.
struct Ink {
    int count = 0, outside = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

class LabelRenderTest : public ::testing::Test {
protected:
    void SetUp() override { start(960, 640); }
    void TearDown() override {
        // Label textures belong to the renderer: let go of them while it still exists.
        scene_ = nullptr;
        Director::instance().reset();
        Label::clearTextureCache();
        harness_.reset();
        Label::setFallbackFonts({});
    }

    void start(int width, int height) {
        if (harness_) {
            TearDown();
        }
        harness_ = std::make_unique<kqtest::Harness>(width, height);
        Label::setFallbackFonts({kLatin, kDevanagari, kArabic});
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
    }

    // Ink of the current frame against a background; "outside" counts ink beyond a window rectangle
    // (pixels, top-left origin, right and bottom exclusive).
    static Ink inkAgainst(uint32_t background, int left, int top, int right, int bottom) {
        const Frame frame;
        Ink ink;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if ((frame.at(x, y) & 0xffffff) == (background & 0xffffff)) {
                    continue;
                }
                ++ink.count;
                if (x < left || x >= right || y < top || y >= bottom) {
                    ++ink.outside;
                }
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            }
        }
        return ink;
    }

    std::unique_ptr<kqtest::Harness> harness_;
    Scene* scene_ = nullptr;
};

} // namespace

TEST_F(LabelRenderTest, TextPixelsLandInsideTheBoxOnTheAlignedSide) {
    struct Case {
        HAlign h;
        VAlign v;
    };
    // Box 300 × 120 with its lower-left corner at (100, 200): window columns 100..400, rows 320..440.
    for (const Case& c : {Case{HAlign::Left, VAlign::Top}, Case{HAlign::Center, VAlign::Center},
                          Case{HAlign::Right, VAlign::Bottom}}) {
        SCOPED_TRACE(static_cast<int>(c.h));
        Label* label = Label::createWithTTF("Hello there, players", kLatin, 30, {300, 120}, c.h, c.v);
        label->setAnchorPoint({0, 0});
        label->setPosition(100, 200);
        scene_->addChild(label);
        harness_->step();
        const Ink ink = inkAgainst(0, 100, 320, 400, 440);
        label->removeFromParent();
        EXPECT_GT(ink.count, 300);
        EXPECT_EQ(ink.outside, 0);
        switch (c.h) {
        case HAlign::Left:
            EXPECT_LT(ink.minX - 100, 8);
            break;
        case HAlign::Center:
            EXPECT_LE(std::abs((ink.minX + ink.maxX) / 2 - 250), 3);
            break;
        case HAlign::Right:
            EXPECT_LT(400 - ink.maxX, 8);
            break;
        }
        switch (c.v) {
        case VAlign::Top:
            EXPECT_LT(ink.minY - 320, 16);
            break;
        case VAlign::Center:
            EXPECT_LE(std::abs((ink.minY + ink.maxY) / 2 - 380), 10);
            break;
        case VAlign::Bottom:
            EXPECT_LT(440 - ink.maxY, 16);
            break;
        }
    }
}

TEST_F(LabelRenderTest, OutlineSurroundsTheFillAndTheNodeColourTintsTheText) {
    auto* background = ColorLayer::create({0, 0, 255, 255}, {960, 640});
    scene_->addChild(background, -1);
    Label* label = Label::createWithTTF("WIN", kLatin, 60, {300, 100}, HAlign::Center, VAlign::Center);
    label->enableOutline({0, 0, 0, 255}, 3);
    label->setPosition(480, 320);
    scene_->addChild(label);
    harness_->step();
    int white = 0, black = 0;
    const Frame plain;
    for (int y = 270; y < 370; ++y) {
        for (int x = 330; x < 630; ++x) {
            const uint32_t p = plain.at(x, y);
            white += red(p) > 240 && green(p) > 240 && blue(p) > 240;
            black += red(p) < 15 && green(p) < 15 && blue(p) < 15;
        }
    }
    EXPECT_GT(white, 200);
    EXPECT_GT(black, 200);
    EXPECT_EQ(inkAgainst(0xff0000ff, 330, 270, 630, 370).outside, 0);

    // Red tint: the white fill turns red, the black stroke stays black, and nothing is green.
    label->setColor({255, 0, 0});
    const uint64_t before = Label::rasterizationCount();
    harness_->step();
    EXPECT_EQ(Label::rasterizationCount(), before);
    int reds = 0, greens = 0;
    const Frame tinted;
    for (int y = 270; y < 370; ++y) {
        for (int x = 330; x < 630; ++x) {
            const uint32_t p = tinted.at(x, y);
            reds += red(p) > 240 && green(p) < 15 && blue(p) < 15;
            greens += green(p) > 15;
        }
    }
    EXPECT_GT(reds, 200);
    EXPECT_EQ(greens, 0);
}

TEST_F(LabelRenderTest, AnUnchangedLabelIsRasterizedOnceAndIdenticalLabelsShareATexture) {
    // Headless frames are drawn only when asked for, so each frame here is stepped and drawn.
    const auto frames = [this](int n = 1) {
        for (int i = 0; i < n; ++i) {
            harness_->step();
            engine::Director::instance().drawFrame();
        }
    };
    Label* score = Label::createWithTTF("Score 10", kLatin, 30);
    score->setPosition(480, 320);
    scene_->addChild(score);
    const uint64_t start = Label::rasterizationCount();
    frames();
    EXPECT_EQ(Label::rasterizationCount(), start + 1);
    // Moving, fading, tinting, redrawing: no new picture.
    score->setPosition(300, 200);
    score->setOpacity(128);
    score->setColor({0, 255, 0});
    score->setString("Score 10");
    frames(3);
    EXPECT_EQ(Label::rasterizationCount(), start + 1);

    score->setString("Score 11");
    frames();
    EXPECT_EQ(Label::rasterizationCount(), start + 2);

    // A second label with the same content (a dialog made again) uses the same texture.
    Label* twin = Label::createWithTTF("Score 11", kLatin, 30);
    twin->setPosition(480, 100);
    scene_->addChild(twin);
    frames();
    EXPECT_EQ(Label::rasterizationCount(), start + 2);
    // Back to an earlier text: still cached.
    score->setString("Score 10");
    frames();
    EXPECT_EQ(Label::rasterizationCount(), start + 2);
    // A content change that keeps the text (the colour of the letters) draws anew.
    score->setTextColor({255, 255, 0, 255});
    frames();
    EXPECT_EQ(Label::rasterizationCount(), start + 3);
}

TEST_F(LabelRenderTest, TextIsRasterizedAtThePixelDensityOfTheWindow) {
    // At 1280 pixels for 640 units, a unit is two pixels: the text is drawn at twice the pixel size and
    // keeps its size in design units.
    Label* reference = Label::createWithTTF("Sharp text", kLatin, 24);
    const Size designSize = reference->getContentSize();
    start(1920, 1280);
    Label* label = Label::createWithTTF("Sharp text", kLatin, 24);
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    scene_->addChild(label);
    harness_->step();
    EXPECT_EQ(label->layoutDensity(), 2.0f);
    EXPECT_NEAR(label->getContentSize().width, designSize.width, designSize.width * 0.05f);
    EXPECT_NEAR(label->getContentSize().height, designSize.height, 1.0f);
    // The letters cover about twice the pixels in each direction: taller than 24 window pixels.
    const Ink ink = inkAgainst(0, 0, 0, 1920, 1280);
    EXPECT_GT(ink.maxY - ink.minY, 24);
    EXPECT_LE(ink.maxY, 1280 - 200);
    EXPECT_GE(ink.minX, 200);
}
