#include "minigames/computer/ComputerMind.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Chance to win, by strength (rows: easy, medium, hard) and difficulty (columns: 1, 2, 3). Each row
// keeps clear of the next at every difficulty, and the hard computer can still be beaten at HARD.
constexpr double kWinChance[3][3] = {
    {0.45, 0.30, 0.15},
    {0.70, 0.55, 0.40},
    {0.90, 0.80, 0.65},
};
// Mean seconds from seeing to tapping, by strength; reactions spread a quarter around it.
constexpr float kReaction[3] = {1.0f, 0.75f, 0.5f};
constexpr float kSpread = 0.25f;
// The stand-in's hands: a little over the press debounce, always the same.
constexpr float kStandInReaction = 0.15f;

// The table row of a strength.
int rowOf(computers::Strength strength) {
    return std::min(std::max(computers::level(strength), 1), 3) - 1;
}

} // namespace

double ComputerMind::winChance(computers::Strength strength, int difficulty) {
    const int column = std::min(std::max(difficulty, 1), 3) - 1;
    return kWinChance[rowOf(strength)][column];
}

ComputerMind::ComputerMind(computers::Strength strength, int difficulty, uint32_t seed)
    : ComputerMind(winChance(strength, difficulty), kReaction[rowOf(strength)], kSpread, seed) {}

ComputerMind::ComputerMind(double winChance, float meanReaction, float spread, uint32_t seed)
    : winChance_(winChance), meanReaction_(meanReaction), spread_(spread), random_(seed) {}

ComputerMind ComputerMind::certain(bool win, uint32_t seed) {
    return ComputerMind(win ? 1.0 : 0.0, kStandInReaction, 0.0f, seed);
}

bool ComputerMind::slips(int decisions) {
    if (decisions < 1) {
        return false;
    }
    return happens(1.0 - std::pow(winChance_, 1.0 / decisions));
}

bool ComputerMind::happens(double p) {
    if (p <= 0) {
        return false;
    }
    if (p >= 1) {
        return true;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p;
}

int ComputerMind::pick(int n) {
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_);
}

float ComputerMind::reaction() {
    if (spread_ <= 0) {
        return meanReaction_;
    }
    return meanReaction_ * std::uniform_real_distribution<float>(1.0f - spread_, 1.0f + spread_)(random_);
}

bool ComputerMind::skippedWin() {
    return happens(winChance_);
}
