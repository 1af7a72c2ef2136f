// The board opens each card game through the index-to-scene table, at the difficulty it asks for.
#include "minigames/InoutScene.hpp"
#include "minigames/Minigames.hpp"
#include "minigames/NumbersScene.hpp"
#include "minigames/SequenceScene.hpp"
#include "minigames/WhereisScene.hpp"
#include "tests/minigames/CardGamesFixture.hpp"

using namespace engine;

namespace {

using CardGamesTable = kqtest::CardGamesTest;

template <typename Game> bool isA(Node* node) {
    return dynamic_cast<Game*>(node) != nullptr;
}

} // namespace

TEST_F(CardGamesTable, TheBoardOpensEachCardGameByItsIndex) {
    startMatch(2);
    struct Case {
        int index;
        bool (*isGame)(Node*);
    };
    const Case cases[] = {{MinigameScene::kInout, &isA<InoutScene>},
                          {MinigameScene::kSequence, &isA<SequenceScene>},
                          {MinigameScene::kNumbers, &isA<NumbersScene>},
                          {MinigameScene::kWhereis, &isA<WhereisScene>}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Minigames::exists(c.index));
        board->openMinigame(c.index, 3);
        fastForward(1.0); // the slide in
        Node* layer = h.scene()->getChildren().front();
        ASSERT_TRUE(c.isGame(layer)) << c.index;
        auto* game = static_cast<MinigameScene*>(layer);
        EXPECT_EQ(game->getIndex(), c.index);
        EXPECT_EQ(game->getDifficulty(), 3);
        EXPECT_EQ(game->getBoard(), board);
        close();
    }
}
