// Creating the board scene: the path table from the map, the geometry look-ups, the random buildings
// and their animation, the walkability grid, lighting, the play order, and single-player mode.
#include "board/MinigameAlert.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/TileMapNode.hpp"
#include "engine/text/Label.hpp"
#include "tests/board/BoardFixture.hpp"
#include "ui/BackgroundAnim.hpp"

#include <deque>

using namespace engine;

namespace {

using BoardSetup = kqtest::BoardTest;

// The placeholders of a map's "Buildings" layer in the board's scan order (x outer, y inner).
std::vector<Vec2> placeholdersOf(int boardNumber) {
    // Loaded separately from the board's own map, in which the drawn kinds have already been
    // written over the placeholders.
    RefPtr<TileMapNode> map(TileMapNode::create("board" + std::to_string(boardNumber) + ".tmx"));
    std::vector<Vec2> out;
    TileLayerNode* layer = map->getLayer("Buildings");
    for (int x = 0; x < layer->getLayerWidth(); ++x) {
        for (int y = 0; y < layer->getLayerHeight(); ++y) {
            const int k = GameScene::fromGID(static_cast<int>(layer->getTileGIDAt(x, y)));
            // Kinds 0 to 8 and 18 to 21 are placeholders; a cell with a value between them, such
            // as 9, is passed over. The scan order has to match the board's, or scripted draws
            // would be credited to the wrong building.
            if ((k >= 0 && k <= 8) || (k >= 18 && k <= 21)) {
                out.push_back({float(x), float(y)});
            }
        }
    }
    return out;
}

// A random source that answers from a list (then 0) and counts every draw.
struct CountingRandom {
    std::deque<uint32_t> values;
    int draws = 0;
    void install() {
        // The script captures this, so the object has to stay alive and in place for as long as
        // random numbers may be drawn through it.
        Random::useScript([this] {
            ++draws;
            if (values.empty()) {
                // Running out is no error: the remaining draws are 0, so a test scripts only as
                // far as it cares. The suffix keeps both returns of the lambda the same type,
                // which its deduced return type requires.
                return 0u;
            }
            const uint32_t v = values.front();
            values.pop_front();
            return v;
        });
    }
};

} // namespace

// Checks the path table of all five boards against the look-ups. Index 0 is the start, 1 to
// lastTile - 1 are the numbered tiles, and lastTile is the finish.
TEST_F(BoardSetup, ThePathRunsFromTheStartThroughTheNumbersToTheFinish) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(testing::Message() << "board " << n);
        startMatch(n, 2);
        // The expected length comes from the shop entry of the board (item 301 for board 1), so
        // the map and the shop text have to agree.
        const int tiles = std::stoi(utils->getItem(300 + n)["shop_item_tiles"]);
        const int lastTile = board->getMatch().lastTile();
        EXPECT_EQ(lastTile, tiles);
        EXPECT_EQ(board->tileCoords[0], board->getTileCoord(GameScene::kStartGid));
        EXPECT_EQ(board->tilePositions[0], board->getTilePos(GameScene::kStartGid));
        for (int j = 1; j < lastTile; ++j) {
            EXPECT_EQ(board->getTileAtPos(board->tileCoords[j]), j);
            // The picture number of a numbered tile is its path index plus 128, so tile 1 is
            // looked up as 129.
            EXPECT_EQ(board->tilePositions[j], board->getTilePos(j + 128));
            // Consecutive tiles are linked on the grid.
            EXPECT_FALSE(board->findPath(board->tileCoords[j - 1], board->tileCoords[j]).empty()) << j;
        }
        // The entry after the highest number is the finish tile.
        EXPECT_EQ(board->tileCoords[lastTile], board->getTileCoord(GameScene::kFinishGid));
        // Start and finish carry no number, so looking up their coordinates gives -1 although both
        // have an entry in the path table.
        EXPECT_EQ(board->getTileAtPos(board->tileCoords[lastTile]), -1);
        EXPECT_EQ(board->getTileAtPos(board->tileCoords[0]), -1);
        EXPECT_EQ(board->getMatch().buildingAt(lastTile), GameScene::kFinish);
        // Each board starts from nothing, in the order TearDown uses: the scene goes before the
        // Utils it works with. The pointer is fetched again because the purge ends the old object.
        engine::Director::instance().reset();
        Utils::purgeSharedUtils();
        utils = Utils::sharedUtils();
    }
}

TEST_F(BoardSetup, GeometryLookUpsAnswerNoneForWhatIsNotThere) {
    startMatch(4, 2);
    // Board 4 has no tile numbered 49, and both look-ups answer (-1, -1) for it.
    EXPECT_EQ(board->getTilePos(128 + 49), Vec2(-1, -1));
    EXPECT_EQ(board->getTileCoord(128 + 49), Vec2(-1, -1));
    EXPECT_EQ(board->getTileAtPos({-5, -5}), -1);
    EXPECT_EQ(board->getTileAtPos({1000, 3}), -1);
    EXPECT_EQ(GameScene::toGID(21), 278);
    EXPECT_EQ(GameScene::fromGID(257), 0);
    // Odd rows are shifted half a tile, so a cell's column counts half tiles: (3, 7) becomes (7,
    // 7), (4, 8) becomes (8, 8) and (12, 41) becomes (25, 41). Converting back has to return the
    // same coordinate.
    for (Vec2 coord : {Vec2{3, 7}, Vec2{4, 8}, Vec2{0, 0}, Vec2{12, 41}}) {
        const PathFinder::Cell cell = GameScene::tileToCell(coord);
        EXPECT_EQ(cell.first, 2 * coord.x + (int(coord.y) & 1));
        EXPECT_EQ(cell.second, coord.y);
        EXPECT_EQ(GameScene::cellToTile(cell), coord);
    }
}

TEST_F(BoardSetup, ThreeInTenPlaceholdersBecomeABonusTheRestAMinigame) {
    struct Case {
        uint32_t first; // randVal(1, 100) = 1 + first
        uint32_t second;
        int kind;
    };
    // The first two cases sit on either side of the limit: 29 gives randVal 30, a bonus, and 30
    // gives 31, a minigame. The second draw picks within the group: for a bonus it is added to 18,
    // so 2 gives 20, and for a minigame it is the kind itself, 0 to 8.
    const Case cases[] = {{29, 2, 20}, {30, 4, 4}, {0, 0, 18}, {99, 8, 8}};
    const std::vector<Vec2> placeholders = placeholdersOf(1);
    ASSERT_FALSE(placeholders.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.first);
        CountingRandom random;
        random.values.assign(15, 0); // five planet flights, three numbers each
        random.values.push_back(c.first);
        random.values.push_back(c.second);
        // Installed before the match starts, since the buildings are drawn while the scene is
        // being created.
        random.install();
        startMatch(1, 2);
        // The two scripted draws belong to the first placeholder in scan order, so only that one
        // is checked.
        const Vec2 p = placeholders[0];
        EXPECT_EQ(board->getMap()->getLayer("Buildings")->getTileGIDAt(int(p.x), int(p.y)),
                  uint32_t(GameScene::toGID(c.kind)));
        engine::Director::instance().reset();
        Utils::purgeSharedUtils();
        utils = Utils::sharedUtils();
    }
}

TEST_F(BoardSetup, EveryPlaceholderGetsABuildingOnThePathTileInFrontOfIt) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(testing::Message() << "board " << n);
        startMatch(n, 2);
        int attached = 0;
        TileLayerNode* buildings = board->getMap()->getLayer("Buildings");
        // Begins at the start tile, which has no building. That is why the count at the end is
        // lastTile - 1.
        for (int i = 0; i < board->getMatch().lastTile(); ++i) {
            const BuildingSlot& slot = board->buildings[i];
            const int kind = board->getMatch().buildingAt(i);
            if (kind < 0) {
                EXPECT_EQ(slot.frameCount, 0) << "no building, no picture";
                continue;
            }
            ++attached;
            EXPECT_TRUE((kind >= 0 && kind <= 8) || (kind >= 18 && kind <= 21)) << kind;
            // A building has two pictures, its kind and its kind plus 32; the three unused entries
            // stay at -1.
            EXPECT_EQ(slot.frames, (std::array<int, 5>{kind, kind + 32, -1, -1, -1}));
            EXPECT_EQ(slot.frameCount, 2);
            EXPECT_EQ(buildings->getTileGIDAt(int(slot.coord.x), int(slot.coord.y)),
                      uint32_t(GameScene::toGID(kind)));
            // The building stands behind its tile: the tile below it or below to the left.
            const int below = board->getTileAtPos({slot.coord.x, slot.coord.y + 1});
            // Rows are staggered, so the tile in front has the same x or one less, depending on
            // the row. The second look-up is used only when the first finds no numbered tile.
            EXPECT_EQ(below >= 0 ? below : board->getTileAtPos({slot.coord.x - 1, slot.coord.y + 1}), i);
            // The first frame change comes 6 to 10 s after set-up.
            EXPECT_GE(slot.nextFrameTime - Utils::hiresTime(), 6.0 - 0.1);
            EXPECT_LE(slot.nextFrameTime - Utils::hiresTime(), 10.0);
        }
        // The maps give every numbered tile a building.
        EXPECT_EQ(attached, board->getMatch().lastTile() - 1);
        engine::Director::instance().reset();
        Utils::purgeSharedUtils();
        utils = Utils::sharedUtils();
    }
}

TEST_F(BoardSetup, BuildingsAlternateBetweenTheirTwoFrames) {
    startMatch(2, 2);
    const int lastTile = board->getMatch().lastTile();
    std::vector<int> seen(lastTile, 0);
    TileLayerNode* layer = board->getMap()->getLayer("Buildings");
    // 25 s at 60 steps a second, or 1500 steps.
    for (int frame = 0; frame < 60 * 25; ++frame) {
        h.step();
        for (int i = 1; i < lastTile; ++i) {
            const BuildingSlot& slot = board->buildings[i];
            const int kind = board->getMatch().buildingAt(i);
            const uint32_t gid = layer->getTileGIDAt(int(slot.coord.x), int(slot.coord.y));
            // Checked at every step, so a wrong picture shown for a single frame would fail too.
            ASSERT_TRUE(gid == uint32_t(GameScene::toGID(kind)) ||
                        gid == uint32_t(GameScene::toGID(kind + 32)));
            // Once set, the mark stays, whichever frame the building shows when the loop ends.
            seen[i] |= gid == uint32_t(GameScene::toGID(kind + 32)) ? 1 : 0;
        }
    }
    // Within 25 s (first change by 10 s, then at most 10 s each) every building showed its second frame.
    for (int i = 1; i < lastTile; ++i) {
        EXPECT_EQ(seen[i], 1) << "tile " << i;
    }
}

TEST_F(BoardSetup, LightingSwitchesPathTilesToTheirLitPicturesAndBack) {
    startMatch(1, 2);
    TileLayerNode* base = board->getMap()->getLayer("Base");
    const std::vector<PathFinder::Cell> route = board->findPath(board->tileCoords[3], board->tileCoords[5]);
    // Tiles 3 and 5 with tile 4 between them make at least three cells, so the test covers more
    // than the two ends.
    ASSERT_GE(route.size(), 3u);
    std::vector<uint32_t> before;
    for (const PathFinder::Cell& cell : route) {
        const Vec2 t = GameScene::cellToTile(cell);
        before.push_back(base->getTileGIDAt(int(t.x), int(t.y)));
        // Unlit path pictures lie in 1 to 31 and the lit one is 32 higher, so the two ranges
        // cannot overlap.
        EXPECT_GE(before.back(), 1u);
        EXPECT_LE(before.back(), 31u);
    }
    board->lightPath(3, 5);
    for (size_t i = 0; i < route.size(); ++i) {
        const Vec2 t = GameScene::cellToTile(route[i]);
        EXPECT_EQ(base->getTileGIDAt(int(t.x), int(t.y)), before[i] + 32);
    }
    // Lighting the same stretch twice must not add 32 twice: picture 5 stays at 37 and does not
    // become 69. Otherwise a single unlightPath could not bring back the old pictures.
    board->lightPath(3, 5); // lit tiles stay lit
    // One column left of the map and one right of its last: both calls have to leave the map
    // unharmed.
    board->lightTile({-1, 2});
    board->lightTile({float(base->getLayerWidth()), 2});
    board->unlightPath();
    for (size_t i = 0; i < route.size(); ++i) {
        const Vec2 t = GameScene::cellToTile(route[i]);
        EXPECT_EQ(base->getTileGIDAt(int(t.x), int(t.y)), before[i]);
    }
    // Out-of-range indices are clamped to the path.
    board->lightPath(-4, 1);
    // The index -4 was taken as 0, so the start tile is lit, and a lit picture is above 31.
    EXPECT_EQ(base->getTileGIDAt(int(board->tileCoords[0].x), int(board->tileCoords[0].y)) >= 32, true);
}

TEST_F(BoardSetup, ThePlayOrderComesFromTenRandomSwaps) {
    // Set-up draws before the shuffle: three per planet flight, then per placeholder a kind draw or
    // two and, when it stands behind a numbered tile, its animation time.
    RefPtr<TileMapNode> map(TileMapNode::create("board5.tmx"));
    TileLayerNode* numbers = map->getLayer("Numbers");
    auto numbered = [&](int x, int y) {
        const int n = int(numbers->getTileGIDAt(x, y)) - 128;
        return n >= 0 && n < 50;
    };
    // Five planet flights of three draws each. The total has to be exact, since one draw too many
    // or too few would shift the shuffle's numbers.
    int setupDraws = 15;
    for (Vec2 p : placeholdersOf(5)) {
        const int x = int(p.x), y = int(p.y);
        // Two draws for the kind, plus one for the animation time if a numbered tile lies in
        // front. Both candidate cells are tried because of the staggered rows.
        setupDraws += numbered(x, y + 1) || numbered(x - 1, y + 1) ? 3 : 2;
    }
    CountingRandom random;
    random.values.assign(setupDraws, 0);
    // c = j mod 3 against h: swaps (0, 2) and then (1, 2); the other draws equal c.
    for (uint32_t h : {2, 2, 2, 0, 1, 2, 0, 1, 2, 0}) {
        random.values.push_back(h);
    }
    random.install();
    startMatch(5, 3);
    const int expected[] = {3, 1, 2};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(board->tokens[k]->playerNumber, expected[k]) << k;
        // The tokens share the start tile in play order, each 4 points higher than the one before.
        EXPECT_EQ(board->tokens[k]->getPosition(), standPoint(0, k));
    }
}

TEST_F(BoardSetup, AMatchShowsSpaceThePlanetsTheMapAndTheBarInAWindowSizedClip) {
    startMatch(3, 4);
    const Size win = Director::instance().getWinSize();
    ClipNode* clip = board->getClipNode();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getContentSize(), win);
    EXPECT_EQ(board->getMapLayer()->getParent(), clip);
    EXPECT_EQ(board->getMap()->getParent(), board->getMapLayer());
    EXPECT_EQ(board->gameBar->getParent(), clip);
    const Size tile = board->getMap()->getTileSize();
    // The extra half tile of width holds the shifted odd rows. Rows overlap by half a tile, so
    // each adds only half its height, with one full tile added to the sum.
    EXPECT_EQ(board->getMapLayer()->getContentSize(),
              Size(board->getMap()->getMapWidth() * tile.width + tile.width / 2,
                   tile.height + board->getMap()->getMapHeight() * tile.height / 2));
    EXPECT_EQ(board->getBackgroundLayer()->getContentSize().width, 2 * win.width);
    // The space strip drifts left.
    const float x0 = board->getBackgroundLayer()->getPositionX();
    h.advance(1.0);
    EXPECT_LT(board->getBackgroundLayer()->getPositionX(), x0);
    const Match& match = board->getMatch();
    EXPECT_EQ(match.numPlayers(), 4);
    EXPECT_EQ(match.state().hintsLeft, 8);
    EXPECT_EQ(match.finalRound(), -1);
    EXPECT_EQ(match.round(), 1);
    EXPECT_EQ(match.currentPlayer(), 0);
    EXPECT_EQ(match.board(), utils->chosenBoard);
    EXPECT_EQ(board->getCloseButton(), nullptr);
}

TEST_F(BoardSetup, SinglePlayerOffersTheMinigamesOverABackgroundAndNoMap) {
    // The menu lies under the board, so that the close button has a scene to return to. startMatch
    // would not do here, as it runs the board as the only scene.
    Scene* menu = Scene::create();
    Director::instance().runWithScene(menu);
    // Only the first seat is taken, and that makes the match a training one.
    utils->roster = {150, 0, 0, 0, 0};
    utils->chosenBoard = 1;
    Director::instance().pushScene(GameScene::scene());
    h.step();
    board = h.find<GameScene>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->getMatch().isTraining());
    EXPECT_EQ(board->getMap(), nullptr);
    EXPECT_EQ(board->gameBar, nullptr);
    EXPECT_EQ(board->turnAlert, nullptr);
    EXPECT_EQ(board->getMatch().currentPlayer(), 0);
    ASSERT_NE(board->minigameAlert, nullptr);
    EXPECT_EQ(board->minigameAlert->getParent(), board);
    auto* background = dynamic_cast<BackgroundAnim*>(board->getChildren().front());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getKind(), 2);
    EXPECT_EQ(board->getTitleLabel()->getString(), "SINGLE PLAYER");
    EXPECT_EQ(board->getSubtitleLabel()->getString(), "Train yourself on the minigame you prefer");
    EXPECT_EQ(board->getCloseButton()->getTag(), 99);
    const Size win = Director::instance().getWinSize();
    EXPECT_EQ(board->getCloseButton()->getPosition(), Vec2(0, win.height - 10));
    EXPECT_EQ(board->tokens[0]->itemId, 150);
    // The token is read before and after a second of frames. With no map as its parent, it has to
    // be kept alive by another reference.
    h.advance(1.0);
    ASSERT_NE(board->tokens[0], nullptr);
    EXPECT_EQ(board->tokens[0]->playerNumber, 1); // still alive without a map to hold it
    EXPECT_EQ(board->getNumberOfRunningActions(), 0u);

    // The close button leaves to the menu with its music.
    utils->lastPressTime = 0;
    h.tap(board->getCloseButton());
    h.step();
    EXPECT_EQ(Director::instance().getRunningScene(), menu);
    EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 1);
}
