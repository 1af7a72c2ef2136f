#include "board/ComputerChoices.hpp"

#include <algorithm>

namespace computer_choices {

namespace {

// Chances in percent of EASY and of MEDIUM (HARD takes the rest), by strength and standing.
struct Mix {
    int easy;
    int medium;
};
constexpr Mix kKeepingUp[3] = {{80, 15}, {30, 60}, {0, 70}};
constexpr Mix kBehind[3] = {{70, 25}, {10, 50}, {0, 10}};

constexpr int kMinigames = 9;

} // namespace

bool isBehind(int own, int best, int lastTile) {
    return best - own >= std::max(1.0, kBehindShare * lastTile);
}

int difficulty(computers::Strength strength, bool behind, double roll) {
    const int row = std::min(std::max(computers::level(strength), 1), 3) - 1;
    const Mix mix = behind ? kBehind[row] : kKeepingUp[row];
    const double percent = roll * 100;
    if (percent < mix.easy) {
        return 1;
    }
    return percent < mix.easy + mix.medium ? 2 : 3;
}

int minigame(double roll) {
    return std::clamp(static_cast<int>(roll * kMinigames), 0, kMinigames - 1);
}

} // namespace computer_choices
