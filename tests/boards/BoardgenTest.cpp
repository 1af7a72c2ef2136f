// boardgen: a description becomes a checked layout and a map the engine reads back; a description
// that breaks a rule of the board is refused with the reason.
#include "BoardDescription.hpp"
#include "BoardLayout.hpp"
#include "BoardMap.hpp"
#include "TmxWriter.hpp"
#include "assetgen/boards/BoardTiles.hpp"
#include "engine/services/TmxMap.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace bt = assetgen::boards;
using boardgen::Cell;
using boardgen::TileCoord;

// A small board: start, tiles 1 and 2, a loop over tile 3 to tile 4, the finish; a shortcut from
// tile 2 straight through its two gates to tile 4.
const std::string kBoard = R"(# a test board
board 1
name TEST
theme mars
size 12 20
tiles 5
seed 3
scenery 1 1 1 100
start 3 13
path ur2 n ur2 n dr2 ur2 n ur2 ul2 n ur2
shortcut 2 4 block 6 8 7 6 path ur4
)";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

struct Refusal {
    const char* what;
    std::string from, to;
    const char* reason; // a part of the message
};

TEST(Boardgen, RefusesDescriptionsThatBreakABoardRule) {
    const Refusal cases[] = {
        {"unknown statement", "seed 3", "colour red", "line 7: unknown statement"},
        {"unknown step", "dr2 ur2 n", "dx2 ur2 n", "unknown path step 'dx2'"},
        {"wrong tile count", "tiles 5", "tiles 6", "the finish is tile 5, the description says 6"},
        {"map too narrow", "size 12 20", "size 8 20", "leaves the map"},
        {"loop touching the side path", "dr2 ur2 n ur2 ul2", "dr ur2 n ur2 ul", "touch but are not linked"},
        {"side path ending beside its tile", "path ur4", "path ur3", "not on tile 4"},
        {"side path crossing itself", "path ur4", "path ur3 ul dr ur", "crosses itself"},
        {"side path onto the main path", "shortcut 2 4", "shortcut 1 4", "runs onto the main path"},
        {"gate off the side path", "block 6 8 7 6", "block 6 8 7 7", "is not on its side path"},
        {"number without room for its building", "path ur2 n ur2 n", "path ur n ur3 n", "tile 1"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const std::string text = replaced(kBoard, c.from, c.to);
        const auto spec = boardgen::parseBoardSpec(text, &error);
        if (spec) {
            EXPECT_FALSE(boardgen::buildLayout(*spec, &error).has_value());
        }
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Boardgen, LaysThePathItsMarksAndThePlaceholdersByTheBoardsRules) {
    std::string error;
    const auto spec = boardgen::parseBoardSpec(kBoard, &error);
    ASSERT_TRUE(spec) << error;
    const auto layout = boardgen::buildLayout(*spec, &error);
    ASSERT_TRUE(layout) << error;
    ASSERT_EQ(layout->lastTile(), 5);
    const boardgen::BoardMap map = boardgen::composeBoardMap(*spec, *layout);
    auto dirOf = [&](TileCoord t) { return bt::pathTileOf(static_cast<int>(map.base.at(t)))->dir; };
    auto maskOf = [&](TileCoord t) { return bt::pathTileOf(static_cast<int>(map.base.at(t)))->mask; };
    // The start leaves up-right and runs straight on; tile 2 joins its side path up-right but
    // names only the main path's two directions (in down-left, out down-right).
    const TileCoord start{3, 13}, two = boardgen::tileOf(layout->path[4]);
    EXPECT_EQ(dirOf(start), bt::UpRight | bt::DownLeft);
    EXPECT_EQ(maskOf(start), bt::UpRight);
    EXPECT_EQ(dirOf(two), bt::DownLeft | bt::DownRight);
    EXPECT_EQ(maskOf(two), bt::DownLeft | bt::DownRight | bt::UpRight);
    // Marks: start, finish, numbers, and a gate across the "/" side path on both blocked tiles.
    EXPECT_EQ(map.numbers.at(start), static_cast<uint32_t>(bt::kStartGid));
    EXPECT_EQ(map.numbers.at(boardgen::tileOf(layout->path.back())), static_cast<uint32_t>(bt::kFinishGid));
    for (int n = 1; n <= 4; ++n) {
        const TileCoord t =
            boardgen::tileOf(layout->path[static_cast<size_t>(layout->indexOf[static_cast<size_t>(n)])]);
        EXPECT_EQ(map.numbers.at(t), static_cast<uint32_t>(bt::kNumberGidBase + n)) << n;
        // The placeholder stands above the tile, where the board finds it: below, else below-left.
        const TileCoord b = boardgen::tileOf(layout->buildings[static_cast<size_t>(n - 1)]);
        const int k = static_cast<int>(map.buildings.at(b)) - bt::kBuildingFirstGid;
        EXPECT_TRUE(bt::isPlaceholderKind(k)) << n;
        const bool below = map.numbers.at({b.x, b.y + 1}) == static_cast<uint32_t>(bt::kNumberGidBase + n);
        const bool belowLeft =
            b.x > 0 && map.numbers.at({b.x - 1, b.y + 1}) == static_cast<uint32_t>(bt::kNumberGidBase + n);
        EXPECT_TRUE(below || belowLeft) << n;
    }
    for (const TileCoord& gate : {TileCoord{6, 8}, TileCoord{7, 6}}) {
        EXPECT_EQ(map.numbers.at(gate), static_cast<uint32_t>(bt::kBarrierSlashGid));
        EXPECT_EQ(dirOf(gate), bt::UpRight | bt::DownLeft);
    }
    EXPECT_EQ(map.buildings.at(boardgen::tileOf(layout->finishBuilding)),
              static_cast<uint32_t>(bt::kBuildingFirstGid + bt::kFinishKind));
}

TEST(Boardgen, WritesAMapTheEngineReadsBackTileForTile) {
    std::string error;
    const auto spec = boardgen::parseBoardSpec(kBoard, &error);
    ASSERT_TRUE(spec) << error;
    const auto layout = boardgen::buildLayout(*spec, &error);
    ASSERT_TRUE(layout) << error;
    const boardgen::BoardMap map = boardgen::composeBoardMap(*spec, *layout);
    const auto read = engine::parseTmx(boardgen::writeTmx(map, bt::kThemes[0]), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->orientation, engine::TmxOrientation::Staggered);
    EXPECT_TRUE(read->staggerAxisY);
    EXPECT_TRUE(read->staggerIndexOdd);
    EXPECT_EQ(read->width, 12);
    EXPECT_EQ(read->height, 20);
    const std::pair<const char*, const boardgen::LayerGrid*> layers[] = {{"Ground", &map.ground},
                                                                         {"Base", &map.base},
                                                                         {"Buildings", &map.buildings},
                                                                         {"Numbers", &map.numbers}};
    for (const auto& [name, grid] : layers) {
        const engine::TmxLayer* l = read->layer(name);
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(l->gids, grid->gids) << name;
    }
    // Every slab and its lit twin carry the slab's "dir".
    for (const bt::PathTile& p : bt::kPathTiles) {
        for (int gid : {p.gid, p.gid + bt::kLitOffset}) {
            const auto props = read->propertiesOf(static_cast<uint32_t>(gid));
            ASSERT_EQ(props.count("dir"), 1u) << gid;
            EXPECT_EQ(std::get<int>(props.at("dir")), p.dir) << gid;
        }
    }
    EXPECT_TRUE(read->propertiesOf(bt::kStartGid).empty());
}

} // namespace
