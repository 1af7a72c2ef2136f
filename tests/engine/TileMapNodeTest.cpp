// The map node: layers as children, tile edits, drawing tiles at their staggered positions.
#include "engine/scene/TileMapNode.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/support/Harness.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Copies the staggered fixture map beside a tileset picture whose eight 64 × 32 tiles are flat colours.
std::string prepareMap(const std::string& dir) {
    std::filesystem::copy_file(std::string(KQ_TEST_FIXTURES) + "/tmx/staggered_csv.tmx", dir + "/map.tmx");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 8; ++i) {
        SDL_Rect r{(i % 4) * 64, (i / 4) * 32, 64, 32};
        SDL_FillRect(s, &r, 0xff000000u | (0x101010u * static_cast<uint32_t>(i + 1)));
    }
    IMG_SavePNG(s, (dir + "/tiles_a.png").c_str());
    SDL_FreeSurface(s);
    return dir + "/map.tmx";
}

} // namespace

TEST(TileMapNode, LayersTilesAndPositions) {
    kqtest::Harness h;
    TileMapNode* map = TileMapNode::create(prepareMap(h.dataDir()));
    ASSERT_NE(map, nullptr);
    TileLayerNode* base = map->getLayer("Base");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(map->getLayer("Nope"), nullptr);
    EXPECT_EQ(base->getTileGIDAt(2, 1), 6u); // flip bits masked off
    base->setTileGID(3, 0, 0);
    EXPECT_EQ(base->getTileGIDAt(0, 0), 3u);
    base->removeTileAt(0, 0);
    EXPECT_EQ(base->getTileGIDAt(0, 0), 0u);
    // 4 × 3 staggered tiles of 64 × 32: row 1 is shifted right by half a tile.
    EXPECT_EQ(base->getPositionAt(1, 1), (Vec2{96, 16}));
    EXPECT_EQ(map->getContentSize(), (Size{288, 64}));
}

TEST(TileMapNode, DrawsEachTileAtItsCell) {
    kqtest::Harness h;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    TileMapNode* map = TileMapNode::create(prepareMap(h.dataDir()));
    ASSERT_NE(map, nullptr);
    map->getLayer("Buildings")->setVisible(false);
    scene->addChild(map);
    h.step();
    // Gid n is drawn in grey n × 0x101010. Tile (0, 2) is gid 8, its cell's bottom-left at map (0, 0).
    EXPECT_EQ(h.pixelAt(20, 630) & 0xffffff, 0x808080u);
    // Tile (1, 0) is gid 2 at map (64, 32); at map y 60 no lower row covers it.
    EXPECT_EQ(h.pixelAt(100, 580) & 0xffffff, 0x202020u);
    // Map (90, 40): row 1's tile (0, 1), gid 5, drawn over row 0.
    EXPECT_EQ(h.pixelAt(90, 600) & 0xffffff, 0x505050u);
}
