#pragma once
// Amplitude shapes, all functions of the time t in seconds since the note began.
#include <cmath>

namespace assetgen::audio {

// Raised-cosine rise from 0 to 1 over `attack` seconds: no click, unlike a linear ramp's corner.
inline double softRise(double t, double attack) {
    if (t <= 0.0) {
        return 0.0;
    }
    if (t >= attack) {
        return 1.0;
    }
    return 0.5 - 0.5 * std::cos(3.14159265358979323846 * t / attack);
}

// Exponential decay with time constant tau (falls to 37 % after tau seconds).
inline double decay(double t, double tau) {
    return t <= 0.0 ? 1.0 : std::exp(-t / tau);
}

// Percussive shape: soft rise, then exponential decay.
inline double strike(double t, double attack, double tau) {
    return softRise(t, attack) * decay(t - attack, tau);
}

// Attack, decay to sustain, held until `length`, then a release of `release` seconds. The release
// starts from wherever the level is, so short notes end without a jump.
inline double adsr(double t, double attack, double decayTau, double sustain, double length, double release) {
    auto held = [&](double u) {
        return softRise(u, attack) * (sustain + (1.0 - sustain) * decay(u - attack, decayTau));
    };
    if (t < length) {
        return held(t);
    }
    const double r = (t - length) / release;
    return r >= 1.0 ? 0.0 : held(length) * (0.5 + 0.5 * std::cos(3.14159265358979323846 * r));
}

// Decibels to a gain factor.
inline double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
// A gain factor to decibels (−200 for silence).
inline double gainToDb(double gain) {
    return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0;
}

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz), with an optional detune in cents.
inline double midiToHz(double note, double cents = 0.0) {
    return 440.0 * std::pow(2.0, (note - 69.0 + cents / 100.0) / 12.0);
}

} // namespace assetgen::audio
