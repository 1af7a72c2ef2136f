// The board's tile layers come from a cache of pictures drawn once: after every kind of change the
// frame must show what drawing tile by tile shows, and what a cache drawn from scratch shows.
#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/SdlRenderer.hpp"
#include "engine/scene/TileMapCache.hpp"
#include "engine/scene/TileMapNode.hpp"
#include "tests/board/BoardFixture.hpp"
#include "tests/support/FrameDifference.hpp"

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
        const FrameDifference tileByTile = compareFrames(cached, uncached());
        EXPECT_LE(tileByTile.largest, kRoundingTolerance) << tileByTile.pixels << " pixels differ";
        // Only the changed tiles were drawn anew: the result is what a cache drawn from scratch shows.
        map->invalidateCache();
        const Frame freshFrame = drawnFrame();
        const FrameDifference fresh = compareFrames(cached, freshFrame);
        EXPECT_EQ(fresh.pixels, 0) << "largest difference " << fresh.largest;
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
