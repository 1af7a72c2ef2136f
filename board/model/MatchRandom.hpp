#pragma once
// The match's own stream of random numbers (xoshiro256**). Its whole state is four words that can be
// read and set, so a saved match throws the same dice after it is resumed.
#include <array>
#include <cstdint>

class MatchRandom {
public:
    using State = std::array<uint64_t, 4>;

    // A stream started from a seed; the same seed gives the same numbers.
    explicit MatchRandom(uint64_t seed = 1);

    // A number in low..high, both included (low <= high).
    int between(int low, int high);

    const State& state() const { return state_; }
    // Continues from a state read earlier. An all-zero state is not a state of this generator.
    void setState(const State& state) { state_ = state; }
    static bool isValidState(const State& state) { return state != State{}; }

private:
    uint32_t next();

    State state_{};
};
