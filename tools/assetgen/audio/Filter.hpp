#pragma once
// Second-order (biquad) and one-pole filters, with the usual audio-cookbook designs.

namespace assetgen::audio {

class Biquad {
public:
    // A filter that passes everything.
    Biquad() = default;
    // Low-pass at cutoff Hz with resonance q (0.707 = no peak).
    static Biquad lowPass(double cutoff, double q = 0.7071);
    // High-pass at cutoff Hz.
    static Biquad highPass(double cutoff, double q = 0.7071);
    // Band-pass around centre Hz with peak gain 1 (q sets the width).
    static Biquad bandPass(double centre, double q);
    // Bell boost or cut of gainDb around centre Hz.
    static Biquad peaking(double centre, double q, double gainDb);
    // Shelf above cutoff Hz raised or lowered by gainDb.
    static Biquad highShelf(double cutoff, double gainDb);

    // Filters one sample.
    float process(float x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }
    // A filter from normalised coefficients (a0 = 1), for designs given as numbers.
    static Biquad fromCoefficients(double b0, double b1, double b2, double a1, double a2);

    // Changes the design while keeping the state, for sweeps (call every few samples).
    void retune(const Biquad& design);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double z1_ = 0.0, z2_ = 0.0;
};

// A gentle 6 dB/octave low-pass.
class OnePole {
public:
    // Low-pass at cutoff Hz.
    explicit OnePole(double cutoff = 1000.0);
    // Filters one sample.
    float process(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }
    // Moves the cutoff, keeping the state.
    void setCutoff(double cutoff);

private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

} // namespace assetgen::audio
