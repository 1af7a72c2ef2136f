/*
 * Fills four words from one seed with splitmix64, then advances them with xoshiro256** and hands
 * out the upper 32 bits.
 */
#include "board/model/MatchRandom.hpp"

namespace {

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

MatchRandom::MatchRandom(uint64_t seed) {
    for (uint64_t& word : state_) {
        word = splitmix(seed);
    }
}

uint32_t MatchRandom::next() {
    uint64_t* s = state_.data();
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return static_cast<uint32_t>(result >> 32);
}

int MatchRandom::between(int low, int high) {
    // Unsigned arithmetic avoids signed overflow; the full int range wraps span to 0, hence the
    // test below. For 1..6, span is 6 and r = 10 gives 1 + 4 = 5.
    const uint32_t span = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
    const uint32_t r = next();
    return static_cast<int>(static_cast<uint32_t>(low) + (span == 0 ? r : r % span));
}
