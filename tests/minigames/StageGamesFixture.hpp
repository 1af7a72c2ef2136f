#pragma once
// What the suites of Basket, Holes, Who Is and Disappearing share beyond the card games' fixture:
// running frames until something happens (and timing it on the virtual clock), and reading what a
// finished game reported to its board. Setting up a match draws random numbers, so tests script theirs
// after openBoard.
#include "engine/base/Clock.hpp"
#include "tests/minigames/CardGamesFixture.hpp"

#include <limits>

namespace kqtest {

struct StageGamesTest : CardGamesTest {
    // Runs frames (without drawing them) until pred holds, for at most a virtual minute by default;
    // returns the virtual seconds that passed.
    template <typename Pred> double runUntil(Pred pred, double limit = 60) {
        const double start = engine::Clock::monotonicSeconds();
        engine::Director::instance().stopAnimation();
        while (!pred() && engine::Clock::monotonicSeconds() - start < limit) {
            h.step();
        }
        engine::Director::instance().startAnimation();
        return engine::Clock::monotonicSeconds() - start;
    }
    // One frame of the virtual clock.
    static constexpr double kFrame = 1.0 / 60;
    // How far past the start of play skipIntro leaves a game.
    static constexpr double kIntroOvershoot = MinigameScene::kFadeInTime + 0.05;

    // A two-player match for the games to report to. Its buildings' idle animation is stopped, so the
    // board draws no random numbers while it is shown between two games.
    void openBoard() {
        startMatch(2);
        for (BuildingSlot& slot : board->buildings) {
            slot.nextFrameTime = std::numeric_limits<double>::max();
        }
    }
    // Expects the game to have left after reporting exactly one result, that one.
    template <typename Game> void expectReported(int result) {
        EXPECT_FALSE(stillShown<Game>());
        EXPECT_EQ(resultDialogs(), 1);
        EXPECT_EQ(reportedModifier(), result);
    }
};

} // namespace kqtest
