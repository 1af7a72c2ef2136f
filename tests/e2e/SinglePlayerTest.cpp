// Single-player mode played by the bot from the main menu's button: every minigame that has a scene, at every
// difficulty, once to win and once to lose, each run checked for missing assets, error lines and the scenes
// it meets.
#include "minigames/MinigameScene.hpp"
#include "minigames/Minigames.hpp"
#include "tests/e2e/BotFixture.hpp"

#include <string>

namespace {

struct SinglePlayer : kqtest::BotTest, ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(SinglePlayer, WinsAndLosesEveryDifficulty) {
    const int index = GetParam();
    if (!Minigames::exists(index)) {
        GTEST_SKIP() << "minigame " << index << " has no scene yet";
    }
    ASSERT_TRUE(bot->launch());
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        for (const bool win : {true, false}) {
            EXPECT_TRUE(bot->playSinglePlayer(index, difficulty, win))
                << "minigame " << index << ", difficulty " << difficulty << (win ? ", to win" : ", to lose");
        }
    }
    expectClean();
}

INSTANTIATE_TEST_SUITE_P(EveryMinigame, SinglePlayer, ::testing::Range(0, MinigameScene::kCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Minigame" + std::to_string(info.param);
                         });
