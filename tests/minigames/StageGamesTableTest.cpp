// The board opens each stage and field game through the index-to-scene table, at the difficulty it
// asks for.
#include "minigames/BasketScene.hpp"
#include "minigames/DisappearingScene.hpp"
#include "minigames/Minigames.hpp"
#include "minigames/WhacamoleScene.hpp"
#include "minigames/WhoisScene.hpp"
#include "tests/minigames/StageGamesFixture.hpp"

using namespace engine;

namespace {

using StageGamesTable = kqtest::StageGamesTest;

// Lets one table hold a type check for each game: every instantiation has the same signature, so
// its address fits a plain function pointer. The test opens each index through the board and asks
// the matching check about the layer that appears.
template <typename Game> bool isA(Node* node) {
    return dynamic_cast<Game*>(node) != nullptr;
}

} // namespace

TEST_F(StageGamesTable, TheBoardOpensEachStageGameByItsIndex) {
    openBoard();
    struct Case {
        int index;
        bool (*isGame)(Node*);
    };
    const Case cases[] = {{MinigameScene::kHoles, &isA<WhacamoleScene>},
                          {MinigameScene::kBasket, &isA<BasketScene>},
                          {MinigameScene::kWhois, &isA<WhoisScene>},
                          {MinigameScene::kDisappearing, &isA<DisappearingScene>}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_TRUE(Minigames::exists(c.index));
        board->openMinigame(c.index, 2);
        fastForward(1.0); // the slide in
        // The game is expected as the first child of the new scene.
        Node* layer = h.scene()->getChildren().front();
        // Must come before the static_cast, which checks nothing itself; a failed assert leaves
        // the test here.
        ASSERT_TRUE(c.isGame(layer));
        auto* game = static_cast<MinigameScene*>(layer);
        EXPECT_EQ(game->getIndex(), c.index);
        // Matches the 2 passed to openMinigame, so the difficulty came through.
        EXPECT_EQ(game->getDifficulty(), 2);
        EXPECT_EQ(game->getBoard(), board);
        close();
    }
}
