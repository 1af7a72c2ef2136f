/*
 * Turns musical settings such as cutoff, width and decibels into filter coefficients. Each biquad
 * design computes six raw values, and the private constructor divides them by a0, so process needs
 * only five. A sweep builds a fresh design and hands it to retune on the running filter.
 */
#include "Filter.hpp"

#include "Buffer.hpp"

#include <cmath>

namespace assetgen::audio {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Angular frequency of a cutoff, clamped below Nyquist so that sweeps never blow up.
double omega(double hz) {
    // The range is 10 to 19845 Hz, which keeps sin(w) and so alpha above zero for a positive q.
    const double limited = std::fmin(std::fmax(hz, 10.0), 0.45 * kSampleRate);
    return 2.0 * kPi * limited / kSampleRate;
}

} // namespace

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::lowPass(double cutoff, double q) {
    const double w = omega(cutoff), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highPass(double cutoff, double q) {
    const double w = omega(cutoff), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandPass(double centre, double q) {
    const double w = omega(centre), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::peaking(double centre, double q, double gainDb) {
    // Dividing by 40 gives the square root of the gain, because the centre response is a squared:
    // 6 dB gives a of about 1.41 and a gain of about 2.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w = omega(centre), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return Biquad(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

Biquad Biquad::highShelf(double cutoff, double gainDb) {
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w = omega(cutoff), c = std::cos(w), s = std::sin(w);
    const double beta = std::sqrt(a) * s * std::sqrt(2.0); // 2·√A·α for a shelf slope of 1
    return Biquad(a * ((a + 1) + (a - 1) * c + beta), -2 * a * ((a - 1) + (a + 1) * c),
                  a * ((a + 1) + (a - 1) * c - beta), (a + 1) - (a - 1) * c + beta,
                  2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - beta);
}

Biquad Biquad::fromCoefficients(double b0, double b1, double b2, double a1, double a2) {
    return Biquad(b0, b1, b2, 1.0, a1, a2);
}

void Biquad::retune(const Biquad& design) {
    // Copying the whole object would also overwrite z1_ and z2_ with the design's zeros, and the
    // break in the signal could click.
    b0_ = design.b0_;
    b1_ = design.b1_;
    b2_ = design.b2_;
    a1_ = design.a1_;
    a2_ = design.a2_;
}

OnePole::OnePole(double cutoff) {
    setCutoff(cutoff);
}

void OnePole::setCutoff(double cutoff) {
    // The share of the gap to the input closed per sample, about 0.13 at 1000 Hz. The 1 Hz floor
    // keeps it above zero, so the output still follows.
    a_ = static_cast<float>(1.0 - std::exp(-2.0 * kPi * std::fmax(cutoff, 1.0) / kSampleRate));
}

} // namespace assetgen::audio
