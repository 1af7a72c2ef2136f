// The board opens each card game through the index-to-scene table, at the difficulty it asks for;
// the tracking games speak of the cards they deal.
#include "core/LocalizedString.hpp"
#include "engine/text/Label.hpp"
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

TEST_F(CardGamesTable, TheTrackingGamesTextsSpeakOfAsManySoughtCardsAsAreDealt) {
    struct Case {
        int index;
        int difficulty;
        const char* description; // the intro's and the frame's, while the cards move
        const char* find;        // while the player picks
    };
    const Case cases[] = {
        {MinigameScene::kWhereis, 1, "0374", "0375"}, // Mungo alone
        {MinigameScene::kWhereis, 2, "0364", "0365"}, // Mungo and Tibbs
        {MinigameScene::kInout, 1, "0373", "0371"},   // one Glimmerjet Girl
        {MinigameScene::kInout, 3, "0351", "0371"},   // the girls
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " at " << c.difficulty);
        auto* game = c.index == MinigameScene::kWhereis
                         ? static_cast<MinigameScene*>(play<WhereisScene>(c.index, c.difficulty))
                         : static_cast<MinigameScene*>(play<InoutScene>(c.index, c.difficulty));
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getDescriptionLabel()->getString(), LocalizedString(c.description, ""));
        auto* grid = static_cast<InoutGridScene*>(game);
        fastForward(grid->answerTime() + 0.5);
        EXPECT_EQ(game->getDescriptionLabel()->getString(), LocalizedString(c.find, ""));
    }
}
