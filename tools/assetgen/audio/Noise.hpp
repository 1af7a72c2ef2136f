#pragma once
// Deterministic random numbers for synthesis: every sound seeds its own generator, so two runs of the
// generator write the same bytes.
#include <cstdint>

namespace assetgen::audio {

// PCG32 (O'Neill): small, fast and statistically good; the same sequence on every platform.
class Rng {
public:
    // A generator whose whole sequence follows from the seed.
    explicit Rng(std::uint64_t seed);
    // Next 32 random bits.
    std::uint32_t next();
    // Uniform in [0, 1).
    double uniform() { return next() * (1.0 / 4294967296.0); }
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // White noise sample, uniform in [−1, 1).
    float white() { return static_cast<float>(2.0 * uniform() - 1.0); }

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

// Pink (−3 dB/octave) noise from white noise: softer and warmer than white for whooshes and breath.
class PinkNoise {
public:
    // Pink noise drawn from the generator.
    explicit PinkNoise(Rng& rng) : rng_(rng) {}
    // Next sample, roughly within [−1, 1].
    float next();

private:
    Rng& rng_;
    float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
};

} // namespace assetgen::audio
