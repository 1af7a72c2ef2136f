#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// The game's source of random numbers: the platform's cryptographic source unless a seed (for
// repeatable runs) or a script (tests) is installed.
class Random {
public:
    // A uniformly distributed 32-bit number from the current source.
    static uint32_t next();
    // Switches to a seeded generator: the same seed gives the same numbers.
    static void useSeed(uint64_t seed);
    // Switches to numbers from a function (tests decide every draw).
    static void useScript(std::function<uint32_t()> source);
    // Back to the cryptographic source.
    static void useSystem();
};

} // namespace engine
