// The board's tile layers come from a cache of pictures drawn once: after every kind of change the
// frame must show what drawing tile by tile shows, and what a cache drawn from scratch shows.
#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/SdlRenderer.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/TileMapCache.hpp"
#include "engine/scene/TileMapNode.hpp"
#include "tests/board/BoardFixture.hpp"
#include "tests/support/FrameDifference.hpp"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace kqtest {
namespace {

using Frame = std::vector<uint32_t>;

struct LayerCache : BoardTest {
    // A frame drawn twice: pictures scaled the same way two frames in a row are scaled once and then
    // copied (TransformCache), which may round their outlines differently from the first frame.
    Frame drawnFrame() {
        engine::Director::instance().drawFrame();
        return h.frame();
    }
    void TearDown() override {
        engine::TileMapCache::setEnabled(true);
        BoardTest::TearDown();
    }
    Frame uncached() {
        engine::TileMapCache::setEnabled(false);
        Frame f = drawnFrame();
        engine::TileMapCache::setEnabled(true);
        return f;
    }
};

struct Change {
    const char* what;
    std::function<void(GameScene*)> apply;
};

// Tiles are blended into a transparent picture and that picture over the space: 8-bit channels
// round once more than when each tile is blended straight over the space, at the soft edges only.
constexpr int kRoundingTolerance = 3;
// The cache seals the seams where tiles meet, which drawn tile by tile let at most an eighth of the
// space through: there, and only along those thin lines, the two differ by more.
constexpr int kSealedSeamTolerance = 32;

TEST_F(LayerCache, FollowsEveryChangeAsTileByTileDrawingWould) {
    startMatch(1, 5);
    freezeBuildings();
    h.advance(1.0);
    const Change changes[] = {
        // The camera rests on whole units.
        {"the frame as it opens", [](GameScene* b) { b->getMapLayer()->setPosition(-100, -250); }},
        {"a lit path",
         [](GameScene* b) {
             for (int i = 1; i < 8; ++i) {
                 b->lightTile(b->tileCoords[static_cast<size_t>(i)]);
             }
         }},
        {"a building's second frame",
         [](GameScene* b) {
             for (BuildingSlot& slot : b->buildings) {
                 if (slot.frameCount > 0) {
                     slot.nextFrameTime = 0.0;
                 }
             }
             b->updateBuildings();
             for (BuildingSlot& slot : b->buildings) {
                 slot.nextFrameTime = std::numeric_limits<double>::max();
             }
         }},
        {"a path lit and put out again", [](GameScene* b) { b->unlightTile(b->tileCoords[3]); }},
        {"the camera moved", [](GameScene* b) { b->getMapLayer()->setPosition(-117, -203); }},
        // At 0.75 pixels a unit the map rests on whole pixels where its position is a multiple of 4
        // units: tile-by-tile drawing cuts each tile's fraction of a pixel on its own, the cache the
        // map's once.
        {"a smaller window",
         [](GameScene* b) {
             auto* r = static_cast<engine::SdlRenderer*>(engine::Director::instance().getRenderer());
             r->setOutputSize(960, 480, 640);
             engine::Director::instance().setFrameSize(960, 480);
             b->getMapLayer()->setPosition(-40, -312);
         }},
        {"the camera moved at the new size", [](GameScene* b) { b->getMapLayer()->setPosition(-200, -100); }},
    };
    engine::TileMapNode* map = board->getMap();
    ASSERT_NE(map, nullptr);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(board);
        board->getMapLayer()->stopAllActions();
        const Frame cached = drawnFrame();
        EXPECT_GT(map->getCacheChunkCount(), 0u) << "the layers are drawn from the cache";
        const FrameDifference tileByTile = compareFrames(cached, uncached(), kRoundingTolerance);
        EXPECT_LE(tileByTile.largest, kSealedSeamTolerance) << tileByTile.pixels << " pixels differ";
        EXPECT_LE(tileByTile.beyond, static_cast<long>(cached.size()) / 200)
            << tileByTile.beyond << " pixels differ by more than rounding";
        // Only the changed tiles were drawn anew: the result is what a cache drawn from scratch shows.
        map->invalidateCache();
        const Frame freshFrame = drawnFrame();
        const FrameDifference fresh = compareFrames(cached, freshFrame);
        EXPECT_EQ(fresh.pixels, 0) << "largest difference " << fresh.largest;
    }
}

// Pixels inside the map that let what lies beneath through: they differ between a black and a
// white backdrop, yet no pixel within a few of them lets a fifth or more through (the outline, a
// soft hollow in the ground).
long seeThroughInside(const Frame& overBlack, const Frame& overWhite, int width) {
    auto through = [&](size_t i) {
        const uint32_t a = overBlack[i], b = overWhite[i];
        int d = 0;
        for (int shift : {0, 8, 16}) {
            d = std::max(
                d, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
        }
        return d;
    };
    constexpr int kReach = 5, kOutline = 48;
    const int height = static_cast<int>(overBlack.size()) / width;
    long inside = 0;
    for (int y = kReach; y < height - kReach; ++y) {
        for (int x = kReach; x < width - kReach; ++x) {
            if (through(static_cast<size_t>(y * width + x)) == 0) {
                continue;
            }
            bool nearOutline = false;
            for (int ny = y - kReach; ny <= y + kReach && !nearOutline; ++ny) {
                for (int nx = x - kReach; nx <= x + kReach && !nearOutline; ++nx) {
                    nearOutline = through(static_cast<size_t>(ny * width + nx)) >= kOutline;
                }
            }
            inside += nearOutline ? 0 : 1;
        }
    }
    return inside;
}

TEST_F(LayerCache, LetsTheSpaceShowOnlyAroundTheMapsOutline) {
    startMatch(1, 5);
    freezeBuildings();
    h.advance(1.0);
    if (board->turnAlert) {
        board->turnAlert->removeFromParent();
        board->turnAlert = nullptr;
    }
    // The map alone over the backdrop: the game bar's shadows would hide part of its outline.
    for (engine::Node* child : board->getChildren()) {
        child->setVisible(child == board->getClipNode());
    }
    engine::Node* space = board->getBackgroundLayer();
    space->stopAllActions();
    space->setPosition(0, 0);
    auto* backdrop = engine::ColorLayer::create({0, 0, 0, 255});
    backdrop->setAnchorPoint({0, 0});
    space->addChild(backdrop);
    auto framesOverBlackAndWhite = [&](Frame& black, Frame& white) {
        backdrop->setColor({0, 0, 0});
        black = drawnFrame();
        backdrop->setColor({255, 255, 255});
        white = drawnFrame();
    };
    // At a whole and at an uneven number of pixels a unit: scaled tiles have soft edges all round.
    for (const int height : {640, 1080}) {
        SCOPED_TRACE(height);
        auto* r = static_cast<engine::SdlRenderer*>(engine::Director::instance().getRenderer());
        r->setOutputSize(height * 3 / 2, height, 640);
        engine::Director::instance().setFrameSize(height * 3 / 2, height);
        board->getMapLayer()->setPosition(-100, -250);
        Frame black, white;
        framesOverBlackAndWhite(black, white);
        EXPECT_EQ(seeThroughInside(black, white, height * 3 / 2), 0);
        if (height == 1080) {
            // Scaled tile by tile, the seams between tiles let the backdrop through: what the cache
            // mends.
            engine::TileMapCache::setEnabled(false);
            framesOverBlackAndWhite(black, white);
            engine::TileMapCache::setEnabled(true);
            EXPECT_GT(seeThroughInside(black, white, height * 3 / 2), 1000);
        }
    }
}

TEST_F(LayerCache, StaysOffForARotatedMapAndDrawsTileByTile) {
    startMatch(1, 2);
    freezeBuildings();
    h.advance(0.5);
    board->getMap()->setRotation(10.0f);
    const Frame rotated = drawnFrame();
    EXPECT_EQ(compareFrames(rotated, uncached()).pixels, 0);
}

} // namespace
} // namespace kqtest
