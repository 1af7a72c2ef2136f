// The computer in the minigames: it plays every game through taps to the end, covers its game
// against the people's taps, and its skip button (or the back key) ends the game with a result from
// the same strength model. The strength table: over seeded games of all nine minigames, easy <
// medium < hard at every difficulty, at least 15 points apart, hard beatable at HARD, and skipped
// games won as often as played ones. The short table runs in every test run; KQ_COMPUTER_GAMES=<n>
// plays n games per minigame, strength and difficulty (the README's `make computer-strength`).
#include "minigames/computer/ComputerPlayer.hpp"
#include "engine/base/Random.hpp"
#include "minigames/GameCard.hpp"
#include "minigames/MemoryScene.hpp"
#include "minigames/Minigames.hpp"
#include "minigames/computer/ComputerMind.hpp"
#include "tests/minigames/MinigamesFixture.hpp"
#include "ui/GameButton.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using computers::Strength;
using namespace engine;

namespace {

constexpr std::array<Strength, 3> kStrengths = {Strength::Easy, Strength::Medium, Strength::Hard};
const char* const kStrengthNames[] = {"easy", "medium", "hard"};

struct ComputerGames : kqtest::MinigamesTest {
    void SetUp() override {
        MinigamesTest::SetUp();
        // Past the how-to-play boxes: the countdown starts at once (the computer taps GO otherwise).
        for (int i = 0; i < MinigameScene::kCount; ++i) {
            setOpenings(i, 20);
        }
    }
    // Opens minigame index at a difficulty with its random numbers from gameSeed; the running game.
    MinigameScene* openGame(int index, int difficulty, uint64_t gameSeed) {
        Random::useSeed(gameSeed);
        open(Minigames::createScene(index, difficulty, nullptr));
        return h.find<MinigameScene>();
    }
    // Runs frames without drawing until the game has reported; the report, or 0 when it never did.
    int playOut(MinigameScene* game, double limit = 200) {
        RefPtr<MinigameScene> keep(game);
        Director::instance().stopAnimation();
        for (double t = 0; !game->getReported() && t < limit; t += 1.0 / 60) {
            h.step();
        }
        Director::instance().startAnimation();
        h.step();
        return game->getReported().value_or(0);
    }
    // One game of a computer, played or skipped as soon as play starts: true when it won.
    bool oneGame(int index, Strength strength, int difficulty, uint32_t seed, bool skipped) {
        MinigameScene* game = openGame(index, difficulty, 1000u + seed);
        EXPECT_NE(game, nullptr);
        ComputerPlayer* computer =
            ComputerPlayer::takeOver(game, ComputerMind(strength, difficulty, seed), "PIP");
        EXPECT_NE(computer, nullptr) << index;
        if (!game || !computer) {
            return false;
        }
        RefPtr<MinigameScene> keep(game);
        if (skipped) {
            skipIntro();
            freshPress();
            h.tap(computer->getSkipButton());
        }
        const int result = playOut(game);
        EXPECT_NE(result, 0) << "minigame " << index << " at " << difficulty << " did not end";
        return result > 0;
    }
};

// What the computer meets in each game, played out to the end by taps alone.
TEST_F(ComputerGames, ComputersPlayEveryMinigameToItsEndByTaps) {
    for (int index = 0; index < MinigameScene::kCount; ++index) {
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            SCOPED_TRACE("minigame " + std::to_string(index) + " at " + std::to_string(difficulty));
            MinigameScene* game = openGame(index, difficulty, 7);
            ASSERT_NE(game, nullptr);
            ComputerPlayer* computer =
                ComputerPlayer::takeOver(game, ComputerMind(Strength::Hard, difficulty, 3), "VOLTA");
            ASSERT_NE(computer, nullptr);
            RefPtr<ComputerPlayer> keepComputer(computer);
            const int result = playOut(game);
            EXPECT_TRUE(result == difficulty || result == -difficulty) << result;
            EXPECT_GT(computer->getTaps(), 0);
            EXPECT_EQ(h.find<MinigameScene>(), nullptr) << "the game left";
        }
    }
}

// A stand-in plays a person's game to the end it was told, in every game: the bot relies on it.
TEST_F(ComputerGames, AStandInWinsOrLosesEveryMinigameAsTold) {
    for (int index = 0; index < MinigameScene::kCount; ++index) {
        for (const bool win : {true, false}) {
            SCOPED_TRACE("minigame " + std::to_string(index) + (win ? " to win" : " to lose"));
            MinigameScene* game = openGame(index, 3, 11);
            ASSERT_NE(game, nullptr);
            ComputerPlayer* standIn = ComputerPlayer::standIn(game, ComputerMind::certain(win, 5));
            ASSERT_NE(standIn, nullptr);
            EXPECT_EQ(standIn->getSkipButton(), nullptr);
            EXPECT_EQ(playOut(game), win ? 3 : -3);
        }
    }
}

// The computer's game is its own: the people's taps on its cards change nothing, the close button
// does not end it, and neither the skip button nor the back key does anything before play starts.
TEST_F(ComputerGames, ThePeopleCannotPlayTheComputersGame) {
    auto* memory = static_cast<MemoryScene*>(openGame(MinigameScene::kMemory, 1, 5));
    ASSERT_NE(memory, nullptr);
    RefPtr<MinigameScene> keep(memory);
    ComputerPlayer* computer = ComputerPlayer::takeOver(memory, ComputerMind(Strength::Easy, 1, 2), "PIP");
    ASSERT_NE(computer, nullptr);
    EXPECT_FALSE(computer->getSkipButton()->isVisible()) << "nothing to skip before play";
    freshPress();
    h.pressBack();
    h.step();
    EXPECT_FALSE(memory->getReported());
    skipIntro();
    ASSERT_TRUE(memory->isPlaying());
    EXPECT_TRUE(computer->getSkipButton()->isVisible());
    // Taps of the people, each where a face-down card or the close button is.
    for (int i = 0; i < 4; ++i) {
        GameCard* down = nullptr;
        for (Node* node : memory->getGameMenu()->getChildren()) {
            if (auto* card = dynamic_cast<GameCard*>(node);
                card && card->getTag() >= 1 && card->getTag() < 100) {
                down = card;
            }
        }
        ASSERT_NE(down, nullptr);
        const int taps = computer->getTaps();
        freshPress();
        h.tap(down);
        if (computer->getTaps() == taps) {
            EXPECT_EQ(down->side, GameCard::kFaceDown) << "a person's tap turned the computer's card";
        }
    }
    freshPress();
    h.tap(memory->getCloseButton());
    EXPECT_FALSE(memory->getReported()) << "the close button ended the computer's game";
}

// Skip and the back key end the computer's game at once with +difficulty or -difficulty; the final
// game has no skip and is played out.
TEST_F(ComputerGames, SkipOrTheBackKeyEndTheGameAtOnceButNotTheFinalGame) {
    for (const bool byBackKey : {false, true}) {
        MinigameScene* game = openGame(MinigameScene::kSequence, 2, 9);
        ASSERT_NE(game, nullptr);
        RefPtr<MinigameScene> keep(game);
        ComputerPlayer* computer =
            ComputerPlayer::takeOver(game, ComputerMind(Strength::Medium, 2, 4), "ZORB");
        skipIntro();
        freshPress();
        if (byBackKey) {
            h.pressBack();
            h.step();
        } else {
            h.tap(computer->getSkipButton());
        }
        ASSERT_TRUE(game->getReported()) << (byBackKey ? "back key" : "skip button");
        EXPECT_EQ(std::abs(*game->getReported()), 2);
        h.step(40);
        EXPECT_EQ(h.find<MinigameScene>(), nullptr);
    }
    MinigameScene* final = openGame(MinigameScene::kMemory, 4, 9);
    ASSERT_NE(final, nullptr);
    ComputerPlayer* computer = ComputerPlayer::takeOver(final, ComputerMind(Strength::Hard, 4, 4), "VOLTA");
    EXPECT_EQ(computer->getSkipButton(), nullptr);
    RefPtr<MinigameScene> keep(final);
    skipIntro();
    freshPress();
    h.pressBack();
    h.step();
    EXPECT_FALSE(final->getReported()) << "the back key cut the final game short";
    EXPECT_GE(playOut(final), 0) << "the final game reports a score";
}

// Pictures of a computer's games in play, for people to look at: who plays, the skip button.
TEST_F(ComputerGames, ShotsOfAComputersGamesInPlay) {
    std::filesystem::create_directories(KQ_SHOTS_DIR);
    const struct {
        int index;
        double at; // seconds of play
        const char* name;
    } shots[] = {{MinigameScene::kMemory, 6.0, "computer_memory"},
                 {MinigameScene::kHoles, 4.0, "computer_holes"}};
    for (const auto& shot : shots) {
        MinigameScene* game = openGame(shot.index, 2, 21);
        ASSERT_NE(game, nullptr);
        RefPtr<MinigameScene> keep(game);
        ComputerPlayer::takeOver(game, ComputerMind(Strength::Medium, 2, 8), "ZORB");
        skipIntro();
        fastForward(shot.at);
        ASSERT_TRUE(game->isPlaying());
        h.step();
        EXPECT_TRUE(h.screenshot(std::string(KQ_SHOTS_DIR) + "/" + shot.name + ".png"));
        playOut(game);
    }
}

// The strength table, played and skipped, and the checks it must pass.
TEST_F(ComputerGames, StrengthTableIsOrderedAndSkippingKeepsTheOdds) {
    const char* long_ = std::getenv("KQ_COMPUTER_GAMES");
    const int perGame = long_ ? std::max(1, std::atoi(long_)) : 3;
    double played[3][3] = {}, skipped[3][3] = {};
    int perGameWins[3][3][MinigameScene::kCount] = {};
    const int games = perGame * MinigameScene::kCount;
    for (int s = 0; s < 3; ++s) {
        for (int d = 1; d <= 3; ++d) {
            int won = 0, wonSkipped = 0;
            for (int index = 0; index < MinigameScene::kCount; ++index) {
                for (int g = 0; g < perGame; ++g) {
                    const uint32_t seed = static_cast<uint32_t>(((s * 3 + d) * 9 + index) * 1000 + g);
                    const bool w = oneGame(index, kStrengths[s], d, seed, false);
                    won += w;
                    perGameWins[s][d - 1][index] += w;
                    wonSkipped += oneGame(index, kStrengths[s], d, seed, true);
                }
            }
            played[s][d - 1] = 100.0 * won / games;
            skipped[s][d - 1] = 100.0 * wonSkipped / games;
        }
    }
    std::printf("win rates in %% over %d games per cell (played / skipped / model):\n", games);
    for (int s = 0; s < 3; ++s) {
        std::printf("  %-6s", kStrengthNames[s]);
        for (int d = 1; d <= 3; ++d) {
            std::printf("  d%d %5.1f / %5.1f / %4.0f", d, played[s][d - 1], skipped[s][d - 1],
                        100 * ComputerMind::winChance(kStrengths[s], d));
        }
        std::printf("\n");
    }
    std::printf("played wins by minigame (of %d each):\n", perGame);
    for (int s = 0; s < 3; ++s) {
        for (int d = 1; d <= 3; ++d) {
            std::printf("  %-6s d%d:", kStrengthNames[s], d);
            for (int index = 0; index < MinigameScene::kCount; ++index) {
                std::printf(" %3d", perGameWins[s][d - 1][index]);
            }
            std::printf("\n");
        }
    }
    // Both rates are samples of the model's chance: each stays within 3.5 standard errors of it and of
    // the other. The long run checks the order and the gaps at every difficulty; the short run has
    // too few games a cell for that and checks the order over the three difficulties together.
    for (int d = 0; d < 3; ++d) {
        if (long_) {
            EXPECT_GE(played[1][d] - played[0][d], 15) << "medium over easy at difficulty " << d + 1;
            EXPECT_GE(played[2][d] - played[1][d], 15) << "hard over medium at difficulty " << d + 1;
        }
        for (int s = 0; s < 3; ++s) {
            const double w = ComputerMind::winChance(kStrengths[s], d + 1);
            const double error = 100 * std::sqrt(w * (1 - w) / games);
            EXPECT_NEAR(played[s][d], 100 * w, 3.5 * error) << kStrengthNames[s] << " at " << d + 1;
            EXPECT_NEAR(skipped[s][d], 100 * w, 3.5 * error) << kStrengthNames[s] << " at " << d + 1;
            EXPECT_NEAR(played[s][d], skipped[s][d], 3.5 * std::sqrt(2.0) * error)
                << kStrengthNames[s] << " at " << d + 1 << ": skipping changes the odds";
        }
    }
    auto overall = [&](int s) { return (played[s][0] + played[s][1] + played[s][2]) / 3; };
    EXPECT_LT(overall(0), overall(1));
    EXPECT_LT(overall(1), overall(2));
    EXPECT_LT(played[2][2], 95) << "hard must stay beatable at HARD";
}

} // namespace
