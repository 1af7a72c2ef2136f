/*
 * Rng steps a 64-bit state into 32-bit outputs, and PinkNoise filters white samples from an Rng it
 * shares with its creator.
 */
#include "Noise.hpp"

namespace assetgen::audio {

// The low bit keeps the increment odd, which the full 2^64 period needs.
Rng::Rng(std::uint64_t seed) : inc_((seed << 1u) | 1u) {
    next();
    state_ += seed ^ 0x853c49e6748fea9bULL;
    next();
}

std::uint32_t Rng::next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // With rot 0 the mask turns an undefined shift by 32 into 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float PinkNoise::next() {
    // Paul Kellet's refined filter bank.
    const float w = rng_.white();
    b0_ = 0.99886f * b0_ + w * 0.0555179f;
    b1_ = 0.99332f * b1_ + w * 0.0750759f;
    b2_ = 0.96900f * b2_ + w * 0.1538520f;
    b3_ = 0.86650f * b3_ + w * 0.3104856f;
    b4_ = 0.55000f * b4_ + w * 0.5329522f;
    b5_ = -0.7616f * b5_ - w * 0.0168980f;
    const float pink = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362f;
    // Set after the sum, so it contributes one sample late.
    b6_ = w * 0.115926f;
    return pink * 0.11f;
}

} // namespace assetgen::audio
