// A scripted first turn on each of the five boards, headless, with screenshots for people to look at
// (written to the build folder's board-screenshots/).
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/TileMapNode.hpp"
#include "tests/board/BoardFixture.hpp"

#include <cmath>
#include <filesystem>

using namespace engine;

namespace {

using Tour = kqtest::BoardTest;

// Counts the cells of the "Base" layer whose tile id lies in 32 to 63. The tour reads it twice:
// above 2 while the token hops, 0 once the move is over.
int litTiles(GameScene* board) {
    TileLayerNode* base = board->getMap()->getLayer("Base");
    int lit = 0;
    for (int x = 0; x < base->getLayerWidth(); ++x) {
        for (int y = 0; y < base->getLayerHeight(); ++y) {
            const uint32_t gid = base->getTileGIDAt(x, y);
            // The comparison adds 1 or 0: ids 32 and 63 count, 31 and 64 do not, nor does an id of
            // 0.
            lit += gid >= 32 && gid < 64;
        }
    }
    return lit;
}

// Where the camera puts the map for a target, inside the map's bounds.
Vec2 cameraGoal(GameScene* board) {
    const Size view = board->getClipNode()->getContentSize();
    const Size map = board->getMapLayer()->getContentSize();
    // Capping at 0 keeps the lower bound from passing the upper bound of 0, which std::clamp
    // requires. A map 500 wide in a view 960 wide gives min(460, 0) = 0, so it is pinned at 0.
    const Vec2 minimum = {std::min(view.width - map.width, 0.0f), std::min(view.height - map.height, 0.0f)};
    // With a view 960 wide, a map 2000 wide and a target at x 700, the bound is -1040 and the
    // result 480 - 700 = -220. A target at x 100 would give 380 and is clamped to 0.
    return {std::clamp(view.width * 0.5f - board->cameraTarget.x, minimum.x, 0.0f),
            std::clamp(view.height * 0.4f - board->cameraTarget.y, minimum.y, 0.0f)};
}

} // namespace

TEST_F(Tour, TheFirstPlayerThrowsAFourOnEveryBoard) {
    const std::filesystem::path dir = std::filesystem::path(KQ_BUILD_DIR) / "board-screenshots";
    std::filesystem::create_directories(dir);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(testing::Message() << "board " << n);
        startMatch(n, 2);
        freezeBuildings();
        // Declared inside the loop so that each file name carries the current board number.
        auto shot = [&](const char* what) {
            EXPECT_TRUE(h.screenshot((dir / ("board" + std::to_string(n) + "_" + what + ".png")).string()));
        };
        h.advance(1.5);
        shot("1_dice");
        // The camera has brought the start into view.
        EXPECT_NEAR(board->getMapLayer()->getPositionX(), cameraGoal(board).x, 2.0f);
        EXPECT_NEAR(board->getMapLayer()->getPositionY(), cameraGoal(board).y, 2.0f);

        TokenItem* token = board->tokens[0];
        throwDice(4);
        h.advance(0.5);
        shot("2_thrown");
        h.advance(0.5 + 2.2); // the third of four hops
        shot("3_hopping");
        EXPECT_GT(litTiles(board), 2);
        // The match already holds the landing tile while the token is still on its way, so the
        // player's tile and the token's position are checked separately.
        EXPECT_EQ(player(0).tile, 4);
        EXPECT_NE(token->getPosition(), standPoint(0, 0));
        h.advance(1.1);
        shot("4_landed");
        EXPECT_EQ(token->getPosition(), standPoint(4, 0));
        // The view has followed the token.
        EXPECT_NEAR(board->getMapLayer()->getPositionX(), cameraGoal(board).x, 2.0f);
        EXPECT_NEAR(board->getMapLayer()->getPositionY(), cameraGoal(board).y, 2.0f);
        // This makes 5.5 seconds since the throw: 0.5 + 2.7 + 1.1 + 1.2.
        h.advance(1.2);
        shot("5_tile");
        EXPECT_EQ(litTiles(board), 0);
        // Each pass drops its scene, toast and shared state, so the next board starts afresh. The
        // fixture's utils must be fetched again after the purge, because the old pointer belongs
        // to the purged instance.
        engine::Director::instance().reset();
        ToastAlert::finalize();
        Utils::purgeSharedUtils();
        utils = Utils::sharedUtils();
        utils->updateTextures(1);
    }
}

TEST_F(Tour, SinglePlayerTrainingInThreeScripts) {
    const std::filesystem::path dir = std::filesystem::path(KQ_BUILD_DIR) / "board-screenshots";
    std::filesystem::create_directories(dir);
    const std::pair<int, const char*> languages[] = {
        {kLanguageEnglish, "en"}, {kLanguageArabic, "ar"}, {kLanguageHindi, "hi"}};
    for (const auto& [index, code] : languages) {
        SCOPED_TRACE(code);
        ForceLanguage(index);
        // One filled slot makes it a single player's game. The scene is run directly here, without
        // startMatch, so board has to be looked up by hand.
        utils->roster = {150, 0, 0, 0, 0};
        engine::Director::instance().runWithScene(GameScene::scene());
        board = h.find<GameScene>();
        ASSERT_NE(board, nullptr);
        h.advance(1.0);
        EXPECT_EQ(utils->languageCode, code);
        EXPECT_TRUE(h.screenshot((dir / (std::string("single_") + code + ".png")).string()));
        engine::Director::instance().reset();
    }
}

TEST_F(Tour, TheFinishMessageAndTheTurnEndHintInThreeScripts) {
    const std::filesystem::path dir = std::filesystem::path(KQ_BUILD_DIR) / "board-screenshots";
    std::filesystem::create_directories(dir);
    const std::pair<int, const char*> languages[] = {
        {kLanguageEnglish, "en"}, {kLanguageArabic, "ar"}, {kLanguageHindi, "hi"}};
    for (const auto& [index, code] : languages) {
        SCOPED_TRACE(code);
        ForceLanguage(index);
        startMatch(4, 3);
        board->turnAlert->removeFromParent();
        board->turnAlert = nullptr;
        // The player is put on the last tile first, so that openBuilding brings up the finish
        // message instead of a building.
        setTile(0, match().lastTile());
        board->openBuilding();
        h.advance(1.7); // the turn button has blinked and stays lit
        EXPECT_TRUE(ToastAlert::getInstance()->isShowing());
        EXPECT_TRUE(h.screenshot((dir / (std::string("finish_") + code + ".png")).string()));
        engine::Director::instance().reset();
        ToastAlert::finalize();
        Utils::purgeSharedUtils();
        utils = Utils::sharedUtils();
    }
}
