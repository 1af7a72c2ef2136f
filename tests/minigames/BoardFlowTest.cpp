// Memory as the board plays it: from a Memory tile through the difficulty dialog to the result
// dialog, and the final game of a tie at the finish, played by taps alone.
#include "board/GameoverScene.hpp"
#include "board/LevelAlert.hpp"
#include "board/TurnAlert.hpp"
#include "engine/text/Label.hpp"
#include "minigames/GameCard.hpp"
#include "minigames/MemoryScene.hpp"
#include "tests/minigames/MinigamesFixture.hpp"
#include "ui/GameButton.hpp"
#include "ui/ScrollItem.hpp"

#include <map>
#include <vector>

using namespace engine;

namespace {

struct BoardFlow : kqtest::MinigamesTest {
    void tapNow(const Node* node) {
        freshPress();
        h.tap(node);
    }
    // The running Memory game, once its slide and intro are over (GO pressed when the box shows).
    MemoryScene* enterMemory() {
        h.advance(0.6);
        auto* memory = h.find<MemoryScene>();
        EXPECT_NE(memory, nullptr);
        if (!memory) {
            return nullptr;
        }
        if (LoadingAnim* intro = memory->getIntro(); intro && intro->getGoButton()) {
            tapNow(intro->getGoButton());
        }
        fastForward(LoadingAnim::kCountdownTime + MinigameScene::kFadeInTime + 0.05);
        EXPECT_TRUE(memory->isPlaying());
        return memory;
    }
    // Turns every pair over by taps, reading the pairs from the cards' tags.
    void solve(MemoryScene* memory, int pairsToFind) {
        std::map<int, std::vector<GameCard*>> pairs;
        for (Node* node : memory->getGameMenu()->getChildren()) {
            pairs[node->getTag()].push_back(static_cast<GameCard*>(node));
        }
        int found = 0;
        for (auto& [pair, two] : pairs) {
            if (found++ == pairsToFind) {
                break;
            }
            tapNow(two[0]);
            tapNow(two[1]);
            fastForward(MemoryScene::kMatchDelay + 0.05);
        }
    }
};

} // namespace

TEST_F(BoardFlow, AMemoryTileLeadsThroughTheDifficultyDialogToTheResultDialog) {
    startMatch(2);
    const int player = match().currentPlayer();
    match().setBuilding(match().player(player).tile, MinigameScene::kMemory);
    board->turnAlert->removeFromParent(); // the throw and the walk are the board's own business
    board->turnAlert = nullptr;
    board->openBuilding();
    ASSERT_NE(board->levelAlert, nullptr);
    EXPECT_EQ(board->levelAlert->getMinigameIndex(), MinigameScene::kMemory);

    h.advance(0.5);
    tapNow(board->levelAlert->getCard(1)->getCardButton()); // MEDIUM
    MemoryScene* memory = enterMemory();
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->getDifficulty(), 2);
    EXPECT_EQ(memory->getBoard(), board);
    EXPECT_EQ(memory->getGameMenu()->getChildrenCount(), 16u);

    solve(memory, 8);
    h.advance(0.2);
    EXPECT_EQ(h.find<MemoryScene>(), nullptr) << "the game popped itself";
    EXPECT_EQ(Director::instance().getRunningScene(), board->getScene());
    ASSERT_NE(board->resultAlert, nullptr);
    EXPECT_EQ(board->resultAlert->getResult(), 2);
    EXPECT_EQ(board->resultAlert->getTitleLabel()->getString(), "YOU WIN!");
    EXPECT_EQ(match().player(player).modifier, 2);
}

TEST_F(BoardFlow, ATieAtTheFinishPlaysTheFinalGameForEachFinisherAndEndsTheMatch) {
    startMatch(2);
    for (int i = 0; i < match().lastTile(); ++i) {
        match().setBuilding(i, -1); // the finish keeps its kind
    }
    // Round 1: both players cross the line.
    ASSERT_EQ(match().currentPlayer(), 0);
    editMatch([](MatchState& s) { s.players[0].tile = s.lastTile; });
    board->openBuilding();
    board->turnAlert->removeFromParent();
    board->turnAlert = nullptr;
    freshPress();
    board->nextTurn();
    ASSERT_EQ(match().currentPlayer(), 1);
    editMatch([](MatchState& s) { s.players[1].tile = s.lastTile; });
    board->openBuilding(); // the last of the round: the final round begins
    ASSERT_GE(match().finalRound(), 1);
    ASSERT_EQ(match().currentPlayer(), 0);

    // The first finisher finds every pair.
    h.advance(0.6);
    tapNow(board->turnAlert->getMainButton());
    h.advance(1.1);
    MemoryScene* first = enterMemory();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getDifficulty(), 4);
    EXPECT_FALSE(first->getCloseButton()->isVisible());
    solve(first, 12);
    h.advance(0.6);
    EXPECT_EQ(h.find<MemoryScene>(), nullptr);
    const int firstScore = match().progress(0) - match().lastTile();
    EXPECT_GT(firstScore, 12);
    ASSERT_EQ(match().currentPlayer(), 1);
    ASSERT_NE(board->turnAlert, nullptr);

    // The second finds three pairs and runs out of time.
    tapNow(board->turnAlert->getMainButton());
    h.advance(1.1);
    MemoryScene* second = enterMemory();
    ASSERT_NE(second, nullptr);
    RefPtr<MemoryScene> keep(second);
    solve(second, 3);
    fastForward(second->getTimeLeft() + 0.1);
    EXPECT_EQ(match().progress(1) - match().lastTile(), 3);
    EXPECT_EQ(match().round(), match().finalRound() + 2) << "the match is over";
    h.advance(0.6);
    auto* podium = h.find<GameoverScene>();
    ASSERT_NE(podium, nullptr);
    EXPECT_EQ(podium->getWinnerId(), board->tokens[0]->itemId);
    EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 1) << "only the first final game left by popping";
}
