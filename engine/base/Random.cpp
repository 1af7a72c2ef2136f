/*
 * Produces 32-bit numbers from one of three sources, picked by a mode that the use functions set
 * and next reads on each draw. The seeded state moves on with every draw, so a repeatable run
 * needs the same order of draws as well as the same seed.
 */
#include "engine/base/Random.hpp"

#include "engine/base/Log.hpp"

#include <sys/random.h>

namespace engine {
namespace {

enum class Mode { System, Seeded, Scripted };

struct State {
    Mode mode = Mode::System;
    uint64_t s[4] = {};
    std::function<uint32_t()> script;
};

State& state() {
    static State st;
    return st;
}

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    // Needs k from 1 to 63, because a k of 0 would shift right by 64, which is undefined.
    return (x << k) | (x >> (64 - k));
}

// xoshiro256**: small, fast and good enough for repeatable game runs.
uint64_t nextSeeded(uint64_t* s) {
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

} // namespace

uint32_t Random::next() {
    auto& st = state();
    switch (st.mode) {
    case Mode::Scripted:
        return st.script();
    case Mode::Seeded:
        return static_cast<uint32_t>(nextSeeded(st.s) >> 32);
    case Mode::System:
        break;
    }
    uint32_t value = 0;
    if (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) {
        logError("the system random source failed");
    }
    return value;
}

void Random::useSeed(uint64_t seed) {
    auto& st = state();
    st.mode = Mode::Seeded;
    for (auto& word : st.s) {
        // splitmix advances seed on each pass, so the four words differ. Even seed 0 avoids an
        // all-zero state, from which nextSeeded would return 0 forever.
        word = splitmix(seed);
    }
}

void Random::useScript(std::function<uint32_t()> source) {
    state().mode = Mode::Scripted;
    state().script = std::move(source);
}

void Random::useSystem() {
    state().mode = Mode::System;
}

} // namespace engine
