// The drifting tile lattice is drawn from one period's picture copied side by side: every frame must
// show what the colour with each turned tile drawn over it shows, wherever the drift has got to.
#include "ui/DriftingLattice.hpp"
#include "core/Utils.hpp"
#include "engine/drawing/Renderer.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "tests/support/FrameDifference.hpp"
#include "tests/support/Harness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace kqtest {
namespace {

constexpr const char* kTile = "back_purple.png";
constexpr Color3 kColour{255, 161, 249};

// Pixels of a frame that have no pixel of the same colour (within rounding) at most a pixel away in
// the other frame: a turned tile drawn one by one lands where float noise in its corners cuts it,
// which may be a pixel off the whole pixel the copies put it on, and that cannot be seen.
long unmatched(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width, int height) {
    auto near = [](uint32_t p, uint32_t q) {
        for (int shift = 0; shift < 24; shift += 8) {
            if (std::abs(static_cast<int>(p >> shift & 255) - static_cast<int>(q >> shift & 255)) > 8) {
                return false;
            }
        }
        return true;
    };
    long count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = a[static_cast<size_t>(y * width + x)];
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int qx = x + dx, qy = y + dy;
                    found = qx >= 0 && qy >= 0 && qx < width && qy < height &&
                            near(p, b[static_cast<size_t>(qy * width + qx)]);
                }
            }
            count += found ? 0 : 1;
        }
    }
    return count;
}

struct Lattice : ::testing::Test {
    Harness h{1440, 960};
    Scene* scene = nullptr;

    void SetUp() override {
        Utils::purgeSharedUtils();
        Utils::sharedUtils()->updateTextures(1);
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    void TearDown() override { Utils::purgeSharedUtils(); }

    std::vector<uint32_t> drawn(Node* content) {
        scene->removeAllChildren();
        scene->addChild(content);
        Director::instance().drawFrame();
        return h.frame();
    }
    // The colour and every tile of the lattice one by one, the lattice offset by whole periods
    // (step across, two steps up) times offset.
    Node* tileByTile(float step, Vec2 offset) {
        const Size win = Director::instance().getWinSize();
        Node* root = Node::create();
        root->addChild(ColorLayer::create({kColour.r, kColour.g, kColour.b, 255}, win));
        for (int r = -6; r * step < win.height + 2 * step; ++r) {
            for (int c = -6; c * step < win.width + 2 * step; ++c) {
                Sprite* tile = Sprite::create(kTile);
                tile->setAnchorPoint({0.5f, 0.5f});
                tile->setRotation(45);
                tile->setPosition(c * step + (r % 2 == 0 ? step / 2 : 0.0f) + offset.x * step,
                                  r * step + offset.y * 2 * step);
                root->addChild(tile);
            }
        }
        return root;
    }
};

TEST_F(Lattice, CopiesOfOnePeriodShowWhatTheTilesDrawnOneByOneShow) {
    struct Case {
        int width, height; // window pixels; the view is 640 units high
        Vec2 offset;       // in periods
    };
    // Steps of whole pixels, offsets landing on whole pixels, the lattice cut at every edge.
    const Case cases[] = {
        {960, 640, {0, 0}},           {960, 640, {0.5f, 0.25f}},
        {960, 640, {-1.25f, 0.625f}}, {1200, 640, {2.125f, 1.375f}},
        {1440, 960, {0.25f, 0.5f}},   {768, 512, {0.25f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " at " << c.offset.x << ", " << c.offset.y);
        ASSERT_TRUE(h.resize(c.width, c.height));
        const float step = Director::instance().getWinSize().width / 6;
        DriftingLattice* lattice = DriftingLattice::create(kTile, kColour, step);
        lattice->setPosition(c.offset);
        const std::vector<uint32_t> copied = drawn(lattice);
        // Drawn twice: a turned picture is drawn by SDL on its first frame, copied from then on.
        drawn(tileByTile(step, c.offset));
        const std::vector<uint32_t> reference = drawn(tileByTile(step, c.offset));
        ASSERT_EQ(copied.size(), reference.size());
        // SDL turns a picture about the centre of its unrounded rectangle, so a tile's smoothed
        // outline differs a little with the fraction of a pixel it was placed at; one tile missing
        // or out of place leaves about a tenth of a period unmatched.
        EXPECT_LT(unmatched(copied, reference, c.width, c.height), c.width * c.height / 500);
    }
}

TEST_F(Lattice, MovingByWholePeriodsShowsTheSamePictureAndInBetweenItDrifts) {
    ASSERT_TRUE(h.resize(1000, 640)); // a step of 166.7 units: the period is cut to whole pixels
    const float step = Director::instance().getWinSize().width / 6;
    DriftingLattice* lattice = DriftingLattice::create(kTile, kColour, step);
    lattice->retain();
    const std::vector<uint32_t> start = drawn(lattice);
    lattice->removeFromParent();
    for (const Vec2 whole : {Vec2{6, 3}, Vec2{-1, 2}}) {
        lattice->setPosition(whole);
        EXPECT_EQ(compareFrames(drawn(lattice), start).pixels, 0) << whole.x << ", " << whole.y;
        lattice->removeFromParent();
    }
    lattice->setPosition({0.5f, 0.5f});
    EXPECT_GT(compareFrames(drawn(lattice), start).pixels, 0);
    lattice->removeFromParent();
    lattice->release();
}

} // namespace
} // namespace kqtest
