// The choices of a computer's turn: the difficulty it picks by strength and standing, and JOLLY's
// minigame, counted over an even spread of rolls.
#include "board/ComputerChoices.hpp"

#include <array>
#include <gtest/gtest.h>

using computers::Strength;

namespace {

// How often each difficulty comes up, in percent, over 1000 evenly spread rolls.
std::array<int, 4> mixOf(Strength strength, bool behind) {
    std::array<int, 4> count{};
    for (int i = 0; i < 1000; ++i) {
        ++count[static_cast<size_t>(computer_choices::difficulty(strength, behind, (i + 0.5) / 1000))];
    }
    return {0, count[1] / 10, count[2] / 10, count[3] / 10};
}

} // namespace

TEST(ComputerChoices, EasyMostlyEasyHardReachesForHardWhenBehind) {
    struct Case {
        Strength strength;
        bool behind;
        int easy, medium, hard;
    };
    const Case cases[] = {
        {Strength::Easy, false, 80, 15, 5},    {Strength::Easy, true, 70, 25, 5},
        {Strength::Medium, false, 30, 60, 10}, {Strength::Medium, true, 10, 50, 40},
        {Strength::Hard, false, 0, 70, 30},    {Strength::Hard, true, 0, 10, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(computers::level(c.strength)) + (c.behind ? " behind" : " keeping up"));
        const auto mix = mixOf(c.strength, c.behind);
        EXPECT_EQ(mix[1], c.easy);
        EXPECT_EQ(mix[2], c.medium);
        EXPECT_EQ(mix[3], c.hard);
    }
    // Every roll in [0, 1) gives a difficulty, the ends included.
    for (const Strength s : {Strength::Easy, Strength::Medium, Strength::Hard}) {
        for (const double roll : {0.0, 0.999999}) {
            const int d = computer_choices::difficulty(s, true, roll);
            EXPECT_GE(d, 1);
            EXPECT_LE(d, 3);
        }
    }
}

TEST(ComputerChoices, BehindIsATenthOfThePathBehindTheBestOfTheOthers) {
    EXPECT_FALSE(computer_choices::isBehind(10, 13, 40));
    EXPECT_TRUE(computer_choices::isBehind(10, 14, 40));
    EXPECT_FALSE(computer_choices::isBehind(20, 14, 40)) << "ahead";
    EXPECT_TRUE(computer_choices::isBehind(3, 4, 5)) << "a short path: one tile behind";
}

TEST(ComputerChoices, JollyTakesEachMinigameAlike) {
    std::array<int, 9> count{};
    for (int i = 0; i < 900; ++i) {
        ++count[static_cast<size_t>(computer_choices::minigame((i + 0.5) / 900))];
    }
    for (int n : count) {
        EXPECT_EQ(n, 100);
    }
    EXPECT_EQ(computer_choices::minigame(0.0), 0);
    EXPECT_EQ(computer_choices::minigame(0.9999999), 8);
}
