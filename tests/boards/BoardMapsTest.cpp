// The five committed board maps, read through the engine's TMX reader, checked against every rule
// the board scene relies on: the staggered geometry, the start, finish and numbered tiles, the
// "dir" of every path slab, the placeholders beside the numbered tiles, the shortcut gates, and the
// routes the path finder lights between consecutive tiles with the shortcuts closed and open.
#include "board/PathFinder.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/services/TmxMap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// A grid cell (r, c): r = 2x + (y AND 1), c = y.
using GridCell = std::pair<int, int>;
// The walkability grid, indexed [r][c]; 0 = not walkable.
using GridMap = PathFinder::Grid;

// The game's own path search, on integer cells.
class GridPathFinder {
public:
    explicit GridPathFinder(const GridMap& map) { finder_.setMap(map); }
    std::vector<GridCell> findBestWay(GridCell start, GridCell goal) {
        std::vector<GridCell> out;
        for (const auto& [r, c] :
             finder_.findBestWay({static_cast<float>(start.first), static_cast<float>(start.second)},
                                 {static_cast<float>(goal.first), static_cast<float>(goal.second)})) {
            out.emplace_back(static_cast<int>(r), static_cast<int>(c));
        }
        return out;
    }

private:
    PathFinder finder_{1, PathFinderDirections::Diagonal};
};

struct Tile {
    int x = 0, y = 0;
    bool operator==(const Tile&) const = default;
    bool operator<(const Tile& o) const { return x != o.x ? x < o.x : y < o.y; }
};

struct ShortcutCase {
    int from, to;
    Tile blocked[2];
};

struct BoardCase {
    int board;
    const char* title;
    int tiles; // lastTile, the path index of the finish
    std::vector<ShortcutCase> shortcuts;
};

// The tile counts of the catalog and the shortcuts table of the board scene.
const BoardCase kBoards[] = {
    {1,
     "MARS",
     42,
     {{2, 11, {{7, 41}, {8, 39}}},
      {20, 25, {{5, 21}, {6, 19}}},
      {27, 32, {{12, 26}, {13, 24}}},
      {33, 38, {{11, 16}, {12, 14}}}}},
    {2,
     "SATURN",
     40,
     {{6, 10, {{10, 36}, {11, 34}}},
      {11, 15, {{14, 29}, {15, 27}}},
      {18, 23, {{12, 14}, {11, 16}}},
      {27, 32, {{5, 15}, {4, 17}}}}},
    {3,
     "JUPITER",
     44,
     {{5, 10, {{4, 19}, {5, 17}}},
      {11, 16, {{11, 17}, {12, 15}}},
      {18, 22, {{16, 23}, {15, 25}}},
      {27, 32, {{15, 36}, {14, 38}}},
      {36, 41, {{8, 39}, {7, 41}}}}},
    {4, "PLUTO", 24, {{3, 8, {{6, 20}, {7, 18}}}, {8, 14, {{9, 19}, {10, 17}}}}},
    {5,
     "VENUS",
     33,
     {{3, 10, {{5, 27}, {6, 25}}}, {11, 16, {{10, 28}, {11, 26}}}, {26, 31, {{14, 21}, {15, 19}}}}},
};

constexpr uint32_t kStartGid = 99, kFinishGid = 100, kNumberBase = 128;
constexpr uint32_t kBarrierGids[] = {97, 98};
constexpr int kPlaceholderBase = 257, kSecondFrame = 32, kFinishKind = 17;
// The diagonal neighbours by "dir" bit: 1 down-right, 2 down-left, 4 up-left, 8 up-right.
constexpr int kDirs[4][3] = {{1, 1, 1}, {2, -1, 1}, {4, -1, -1}, {8, 1, -1}};

GridCell cellOf(Tile t) {
    return {2 * t.x + (t.y & 1), t.y};
}
Tile tileOf(GridCell c) {
    return {(c.first - (c.second & 1)) / 2, c.second};
}
int bitToward(GridCell a, GridCell b) {
    for (const auto& d : kDirs) {
        if (a.first + d[1] == b.first && a.second + d[2] == b.second) {
            return d[0];
        }
    }
    return 0;
}
int opposite(int bit) {
    return bit == 1 ? 4 : bit == 4 ? 1 : bit == 2 ? 8 : 2;
}
bool isPlaceholderKind(int k) {
    return (k >= 0 && k <= 8) || (k >= 18 && k <= 21);
}

// Names a board case by its planet in test messages.
void PrintTo(const BoardCase& bc, std::ostream* os) {
    *os << bc.title;
}

// What the board scene reads from a map, worked out once per board.
struct Board {
    engine::TmxMap map;
    const engine::TmxLayer* base = nullptr;
    const engine::TmxLayer* buildings = nullptr;
    const engine::TmxLayer* numbers = nullptr;
    std::vector<Tile> pathIndex;        // tile of each path index, 0 = start .. lastTile = finish
    std::map<Tile, int> numberAt;       // numbered tile → its number
    GridMap grid{};                     // "dir" per cell, every shortcut open
    std::vector<GridCell> mainPath;     // start to finish with every shortcut closed
    std::map<GridCell, size_t> mainPos; // cell → position on mainPath

    int lastTile() const { return static_cast<int>(pathIndex.size()) - 1; }
    int dirAt(GridCell c) const { return grid[c.first][c.second]; }

    // The grid with the given shortcuts closed (their blocked cells cleared).
    GridMap gridClosing(const std::vector<ShortcutCase>& closed) const {
        GridMap g = grid;
        for (const ShortcutCase& s : closed) {
            for (const Tile& b : s.blocked) {
                const GridCell c = cellOf(b);
                g[c.first][c.second] = 0;
            }
        }
        return g;
    }
};

std::optional<int> intProperty(const engine::TmxProperties& props, const char* name) {
    auto it = props.find(name);
    if (it == props.end() || !std::holds_alternative<int>(it->second)) {
        return std::nullopt;
    }
    return std::get<int>(it->second);
}

// The cells from a to b along the walkable cells, found breadth first; empty when not linked.
std::vector<GridCell> walk(const GridMap& g, GridCell a, GridCell b) {
    std::map<GridCell, GridCell> parent{{a, a}};
    std::deque<GridCell> queue{a};
    while (!queue.empty() && parent.count(b) == 0) {
        const GridCell c = queue.front();
        queue.pop_front();
        for (const auto& d : kDirs) {
            const GridCell n{c.first + d[1], c.second + d[2]};
            if (n.first >= 0 && n.first < 100 && n.second >= 0 && n.second < 100 &&
                g[n.first][n.second] != 0 && parent.emplace(n, c).second) {
                queue.push_back(n);
            }
        }
    }
    if (parent.count(b) == 0) {
        return {};
    }
    std::vector<GridCell> out{b};
    while (!(out.back() == a)) {
        out.push_back(parent[out.back()]);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// Loads a map and derives the board scene's tables from it; a failed expectation explains a gap.
std::optional<Board> loadBoard(const BoardCase& bc) {
    const char* resources = std::getenv("KQ_SOURCE_RESOURCES");
    engine::FileSystem::setSearchPaths({resources ? resources : "."});
    auto map = engine::loadTmx("board" + std::to_string(bc.board) + ".tmx");
    if (!map) {
        ADD_FAILURE() << "board" << bc.board << ".tmx does not load";
        return std::nullopt;
    }
    Board b;
    b.map = std::move(*map);
    b.base = b.map.layer("Base");
    b.buildings = b.map.layer("Buildings");
    b.numbers = b.map.layer("Numbers");
    if (!b.base || !b.buildings || !b.numbers) {
        ADD_FAILURE() << "board" << bc.board << " lacks a layer";
        return std::nullopt;
    }
    std::optional<Tile> start, finish;
    for (int y = 0; y < b.numbers->height; ++y) {
        for (int x = 0; x < b.numbers->width; ++x) {
            const uint32_t gid = b.numbers->gidAt(x, y);
            if (gid == kStartGid) {
                start = Tile{x, y};
            } else if (gid == kFinishGid) {
                finish = Tile{x, y};
            } else if (gid > kNumberBase && gid < kNumberBase + 50) {
                b.numberAt[{x, y}] = static_cast<int>(gid - kNumberBase);
            }
        }
    }
    if (!start || !finish) {
        ADD_FAILURE() << "board" << bc.board << " lacks its start or finish";
        return std::nullopt;
    }
    b.pathIndex.assign(b.numberAt.size() + 2, Tile{-1, -1});
    b.pathIndex.front() = *start;
    b.pathIndex.back() = *finish;
    for (const auto& [t, n] : b.numberAt) {
        if (n < static_cast<int>(b.pathIndex.size()) - 1) {
            b.pathIndex[static_cast<size_t>(n)] = t;
        }
    }
    // The walkability grid as the board builds it: the "dir" of every Base tile that has properties.
    for (int y = 0; y < b.base->height; ++y) {
        for (int x = 0; x < b.base->width; ++x) {
            const engine::TmxProperties props = b.map.propertiesOf(b.base->gidAt(x, y));
            if (props.empty()) {
                continue;
            }
            const GridCell c = cellOf({x, y});
            if (c.first < 100 && c.second < 100) {
                b.grid[c.first][c.second] = static_cast<uint8_t>(intProperty(props, "dir").value_or(0));
            }
        }
    }
    b.mainPath = walk(b.gridClosing(bc.shortcuts), cellOf(*start), cellOf(*finish));
    for (size_t i = 0; i < b.mainPath.size(); ++i) {
        b.mainPos[b.mainPath[i]] = i;
    }
    return b;
}

class BoardMaps : public ::testing::TestWithParam<BoardCase> {
protected:
    static std::map<int, std::optional<Board>>& cache() {
        static std::map<int, std::optional<Board>> boards;
        return boards;
    }
    void SetUp() override {
        auto& c = cache();
        if (c.count(GetParam().board) == 0) {
            c[GetParam().board] = loadBoard(GetParam());
        }
        ASSERT_TRUE(c[GetParam().board].has_value());
        board_ = &*c[GetParam().board];
    }
    const Board& b() const { return *board_; }
    const BoardCase& bc() const { return GetParam(); }

    // Where tile index i lies on the main path.
    size_t posOf(int i) const { return b().mainPos.at(cellOf(b().pathIndex[static_cast<size_t>(i)])); }
    // The main path from index i to index j (either order), as the cells walked.
    std::vector<GridCell> mainSegment(int i, int j) const {
        const size_t a = posOf(i), z = posOf(j);
        std::vector<GridCell> seg;
        if (a <= z) {
            seg.assign(b().mainPath.begin() + static_cast<long>(a),
                       b().mainPath.begin() + static_cast<long>(z) + 1);
        } else {
            seg.assign(b().mainPath.rbegin() + static_cast<long>(b().mainPath.size() - 1 - a),
                       b().mainPath.rbegin() + static_cast<long>(b().mainPath.size() - z));
        }
        return seg;
    }
    // Every step a token can take: i to i + 1 and back, lit along the route the finder returns.
    void expectStepsFollowTheMainPath(const GridMap& g) const {
        GridPathFinder finder(g);
        for (int i = 0; i < b().lastTile(); ++i) {
            const GridCell a = cellOf(b().pathIndex[static_cast<size_t>(i)]);
            const GridCell z = cellOf(b().pathIndex[static_cast<size_t>(i + 1)]);
            EXPECT_EQ(finder.findBestWay(a, z), mainSegment(i, i + 1)) << "step " << i << " to " << i + 1;
            EXPECT_EQ(finder.findBestWay(z, a), mainSegment(i + 1, i)) << "step " << i + 1 << " to " << i;
        }
    }

private:
    const Board* board_ = nullptr;
};

TEST_P(BoardMaps, AreStaggeredWithOddRowsShiftedAndTheBoardsTileSize) {
    const engine::TmxMap& m = b().map;
    EXPECT_EQ(m.orientation, engine::TmxOrientation::Staggered);
    EXPECT_TRUE(m.staggerAxisY);
    EXPECT_TRUE(m.staggerIndexOdd);
    EXPECT_EQ(m.tileWidth, 64);
    EXPECT_EQ(m.tileHeight, 32);
    for (const engine::TmxLayer& layer : m.layers) {
        EXPECT_EQ(layer.width, m.width) << layer.name;
        EXPECT_EQ(layer.height, m.height) << layer.name;
    }
}

TEST_P(BoardMaps, FitTheGridAndThePerTileTables) {
    EXPECT_LE(b().map.width, 50); // the last tile of an odd row keeps 2x + 1 < 100
    EXPECT_LE(b().map.height, 100);
    EXPECT_EQ(b().lastTile(), bc().tiles) << bc().title;
    EXPECT_LE(b().lastTile(), 49);
    EXPECT_LE(static_cast<int>(b().numberAt.size()), 48);
}

TEST_P(BoardMaps, NumberTheMainPathOnceEachInWalkingOrder) {
    // Only the start, the finish, the numbers 1..n and the gates are on the "Numbers" layer.
    std::map<uint32_t, int> seen;
    for (uint32_t gid : b().numbers->gids) {
        if (gid != 0) {
            ++seen[gid & ~engine::kTmxGidFlagsMask];
        }
    }
    const int highest = b().lastTile() - 1;
    for (const auto& [gid, count] : seen) {
        const bool barrier = gid == kBarrierGids[0] || gid == kBarrierGids[1];
        const bool number = gid > kNumberBase && gid <= kNumberBase + static_cast<uint32_t>(highest);
        EXPECT_TRUE(barrier || number || gid == kStartGid || gid == kFinishGid) << "stray gid " << gid;
        if (!barrier) {
            EXPECT_EQ(count, 1) << "gid " << gid;
        }
    }
    EXPECT_EQ(seen[kNumberBase + static_cast<uint32_t>(highest)], 1);
    ASSERT_FALSE(b().mainPath.empty()) << "the start and the finish are not linked";
    for (int i = 0; i + 1 <= b().lastTile(); ++i) {
        const GridCell c = cellOf(b().pathIndex[static_cast<size_t>(i)]);
        ASSERT_EQ(b().mainPos.count(c), 1u) << "tile " << i << " is not on the main path";
        if (i > 0) {
            EXPECT_LT(posOf(i - 1), posOf(i)) << "tile " << i << " out of order";
        }
    }
    EXPECT_EQ(posOf(b().lastTile()), b().mainPath.size() - 1);
}

TEST_P(BoardMaps, GiveEverySlabTheTwoDirectionsOfItsPathAndALitTwin) {
    std::set<GridCell> walkable;
    for (int y = 0; y < b().base->height; ++y) {
        for (int x = 0; x < b().base->width; ++x) {
            const uint32_t gid = b().base->gidAt(x, y);
            if (gid == 0) {
                continue;
            }
            ASSERT_GE(gid, 1u);
            ASSERT_LE(gid, 31u) << "(" << x << ", " << y << ") is not a normal path slab";
            const auto dir = intProperty(b().map.propertiesOf(gid), "dir");
            ASSERT_TRUE(dir.has_value()) << "gid " << gid;
            EXPECT_EQ(intProperty(b().map.propertiesOf(gid + 32), "dir"), dir) << "lit twin of " << gid;
            EXPECT_GE(*dir, 1);
            EXPECT_LE(*dir, 15);
            EXPECT_EQ(__builtin_popcount(static_cast<unsigned>(*dir)), 2) << "gid " << gid;
            walkable.insert(cellOf({x, y}));
        }
    }
    for (const GridCell& c : walkable) {
        const int dir = b().dirAt(c);
        auto it = b().mainPos.find(c);
        if (it == b().mainPos.end()) {
            // A side path slab: both directions lead to path slabs.
            for (const auto& d : kDirs) {
                if (dir & d[0]) {
                    EXPECT_EQ(walkable.count({c.first + d[1], c.second + d[2]}), 1u)
                        << "side slab " << c.first;
                }
            }
            continue;
        }
        const size_t i = it->second;
        int expected = 0;
        if (i > 0) {
            expected |= bitToward(c, b().mainPath[i - 1]);
        }
        if (i + 1 < b().mainPath.size()) {
            expected |= bitToward(c, b().mainPath[i + 1]);
        }
        if ((expected & (expected - 1)) == 0) {
            expected |= opposite(expected); // an end of the path runs straight on
        }
        const Tile t = tileOf(c);
        EXPECT_EQ(dir, expected) << "slab (" << t.x << ", " << t.y << ")";
    }
}

TEST_P(BoardMaps, AttachExactlyOnePlaceholderToEveryNumberedTile) {
    std::map<int, int> attached;
    for (int x = 0; x < b().buildings->width; ++x) {
        for (int y = 0; y < b().buildings->height; ++y) {
            const int k = static_cast<int>(b().buildings->gidAt(x, y)) - kPlaceholderBase;
            if (!isPlaceholderKind(k)) {
                continue;
            }
            EXPECT_EQ(b().dirAt(cellOf({x, y})), 0) << "placeholder on the path at " << x << ", " << y;
            // The board's rule: the numbered tile below, else the one below-left.
            int index = -1;
            for (const Tile& below : {Tile{x, y + 1}, Tile{x - 1, y + 1}}) {
                const int gid = static_cast<int>(b().numbers->gidAt(below.x, below.y)) - 128;
                if (index < 0 && gid >= 0 && gid <= 49) {
                    index = gid;
                }
            }
            EXPECT_GE(index, 1) << "placeholder at " << x << ", " << y << " attaches to no numbered tile";
            ++attached[index];
        }
    }
    for (int n = 1; n < b().lastTile(); ++n) {
        EXPECT_EQ(attached[n], 1) << "numbered tile " << n;
    }
}

TEST_P(BoardMaps, DrawEveryOtherBuildingsTileAsSceneryOffThePath) {
    const engine::TmxTileset* buildingSet = b().map.tilesetFor(kPlaceholderBase);
    ASSERT_NE(buildingSet, nullptr);
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 17, 18, 19, 20, 21}) {
        EXPECT_EQ(b().map.tilesetFor(static_cast<uint32_t>(kPlaceholderBase + k)), buildingSet) << k;
        EXPECT_EQ(b().map.tilesetFor(static_cast<uint32_t>(kPlaceholderBase + k + kSecondFrame)), buildingSet)
            << k;
    }
    int finishBuildings = 0;
    for (int y = 0; y < b().buildings->height; ++y) {
        for (int x = 0; x < b().buildings->width; ++x) {
            const uint32_t gid = b().buildings->gidAt(x, y);
            if (gid == 0) {
                continue;
            }
            EXPECT_NE(b().map.tilesetFor(gid), nullptr) << "gid " << gid;
            EXPECT_EQ(b().dirAt(cellOf({x, y})), 0) << "scenery on the path at " << x << ", " << y;
            finishBuildings += static_cast<int>(gid) == kPlaceholderBase + kFinishKind ? 1 : 0;
        }
    }
    EXPECT_EQ(finishBuildings, 1);
}

TEST_P(BoardMaps, GateEveryShortcutOnItsSidePathBetweenItsTwoTiles) {
    for (const ShortcutCase& s : bc().shortcuts) {
        SCOPED_TRACE(testing::Message() << "shortcut " << s.from << " to " << s.to);
        for (const Tile& t : s.blocked) {
            const GridCell c = cellOf(t);
            EXPECT_NE(b().dirAt(c), 0) << "blocked tile " << t.x << ", " << t.y << " is not walkable";
            EXPECT_EQ(b().mainPos.count(c), 0u)
                << "blocked tile " << t.x << ", " << t.y << " is on the main path";
            const uint32_t gid = b().numbers->gidAt(t.x, t.y);
            EXPECT_TRUE(gid == kBarrierGids[0] || gid == kBarrierGids[1])
                << "no gate at " << t.x << ", " << t.y;
        }
        // Open, alone or with all the others, the shortcut's route runs through both gates, off the
        // main path between its tiles, and is shorter than the main path.
        std::vector<ShortcutCase> others;
        std::copy_if(bc().shortcuts.begin(), bc().shortcuts.end(), std::back_inserter(others),
                     [&](const ShortcutCase& o) { return o.from != s.from; });
        for (const GridMap& g : {b().gridClosing(others), b().grid}) {
            GridPathFinder finder(g);
            const auto route = finder.findBestWay(cellOf(b().pathIndex[static_cast<size_t>(s.from)]),
                                                  cellOf(b().pathIndex[static_cast<size_t>(s.to)]));
            ASSERT_FALSE(route.empty());
            EXPECT_LT(route.size(), mainSegment(s.from, s.to).size());
            for (const Tile& t : s.blocked) {
                EXPECT_NE(std::find(route.begin(), route.end(), cellOf(t)), route.end());
            }
            for (size_t i = 1; i + 1 < route.size(); ++i) {
                EXPECT_EQ(b().mainPos.count(route[i]), 0u) << "the open shortcut runs onto the main path";
            }
        }
    }
}

TEST_P(BoardMaps, LightEveryStepAlongTheMainPathWhileTheShortcutsAreClosed) {
    expectStepsFollowTheMainPath(b().gridClosing(bc().shortcuts));
}

TEST_P(BoardMaps, KeepEveryStepOnTheMainPathWithTheShortcutsOpen) {
    // Open, a shortcut only serves the jump from its first tile to its last (taken by the turn
    // engine, not the path finder); every ordinary step still lights the main path.
    expectStepsFollowTheMainPath(b().grid);
}

TEST_P(BoardMaps, NameTilesetPicturesTheGeneratorDrawsAtTheStatedSize) {
    const char* generated = std::getenv("KQ_GENERATED_RESOURCES");
    ASSERT_NE(generated, nullptr);
    for (const engine::TmxTileset& t : b().map.tilesets) {
        std::ifstream png(std::string(generated) + "/" + t.image, std::ios::binary);
        ASSERT_TRUE(png) << t.image;
        unsigned char header[24] = {};
        png.read(reinterpret_cast<char*>(header), sizeof header);
        ASSERT_EQ(std::string(reinterpret_cast<char*>(header) + 12, 4), "IHDR") << t.image;
        auto be32 = [&](int at) {
            return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
        };
        EXPECT_EQ(be32(16), t.imageWidth) << t.image;
        EXPECT_EQ(be32(20), t.imageHeight) << t.image;
        EXPECT_EQ(t.columns * t.tileWidth, t.imageWidth) << t.image;
    }
}

INSTANTIATE_TEST_SUITE_P(Planets, BoardMaps, ::testing::ValuesIn(kBoards),
                         [](const ::testing::TestParamInfo<BoardCase>& info) {
                             return std::string(info.param.title);
                         });

} // namespace
