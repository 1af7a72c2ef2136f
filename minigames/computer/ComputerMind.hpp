#pragma once
// How a computer plays a minigame, as numbers: the chance that it wins a game of some difficulty, the
// chance that one decision of that game goes wrong, how long it takes to react, and the result of a
// game the people skipped. Pure C++ with a random stream of its own, so a seeded computer repeats
// itself and its draws never disturb the game's own.
//
// Every minigame is lost by one wrong decision (Memory by the clock). A game that needs n right
// decisions is won with chance w when each goes wrong with 1 - w^(1/n); the players of the nine
// games count their decisions and ask slips(n), so a played game and a skipped one (won with w)
// follow the same odds.
#include "core/Computers.hpp"

#include <cstdint>
#include <random>

class ComputerMind {
public:
    // The chance that a computer of a strength wins a minigame at a difficulty (1..3; the final
    // game, 4, counts as 3).
    static double winChance(computers::Strength strength, int difficulty);

    // A computer of a strength playing at a difficulty, drawing from a stream seeded with seed.
    ComputerMind(computers::Strength strength, int difficulty, uint32_t seed);
    // A stand-in with quick hands that plays a person's game to a chosen end: every decision right
    // (win), or every decision wrong (lose). The test bot plays people's games with it.
    static ComputerMind certain(bool win, uint32_t seed);

    // The chance that this computer wins this game.
    double winChance() const { return winChance_; }
    // True when the next decision goes wrong, in a game won by `decisions` right ones.
    bool slips(int decisions);
    // True with chance p (mistakes that cost time rather than the game, as in Memory).
    bool happens(double p);
    // A uniform choice 0 .. n - 1 (which wrong answer a slip gives).
    int pick(int n);
    // Seconds from seeing what to do to the tap, drawn around meanReaction().
    float reaction();
    float meanReaction() const { return meanReaction_; }
    // The result of a skipped game: true (won) with winChance().
    bool skippedWin();

private:
    ComputerMind(double winChance, float meanReaction, float spread, uint32_t seed);

    double winChance_;
    float meanReaction_;
    float spread_; // reactions spread uniformly over mean x (1 - spread .. 1 + spread)
    std::mt19937 random_;
};
