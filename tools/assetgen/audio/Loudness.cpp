#include "Loudness.hpp"

#include "Envelope.hpp"
#include "Filter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::audio {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The two stages of the K-weighting curve (a high shelf for the head, a high-pass for the ear),
// designed for this sample rate from their analogue prototypes.
Biquad kShelf() {
    const double f0 = 1681.974450955533, g = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / kSampleRate);
    const double vh = std::pow(10.0, g / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad::fromCoefficients((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                                    (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                                    (1.0 - k / q + k * k) / a0);
}

Biquad kHighPass() {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / kSampleRate);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad::fromCoefficients(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

double lufs(double meanSquare) {
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0;
}

} // namespace

double peakDb(const Buffer& buffer) {
    float peak = 0.0f;
    for (float s : buffer.samples()) {
        peak = std::max(peak, std::fabs(s));
    }
    return gainToDb(peak);
}

double rmsDb(const Buffer& buffer) {
    double sum = 0.0;
    for (float s : buffer.samples()) {
        sum += static_cast<double>(s) * s;
    }
    return buffer.samples().empty() ? -200.0
                                    : gainToDb(std::sqrt(sum / static_cast<double>(buffer.samples().size())));
}

namespace {

// K-weighted power of each frame, summed over the channels, padded with silence to at least `frames`.
std::vector<double> weightedPower(const Buffer& buffer, std::size_t frames) {
    std::vector<double> power(std::max(buffer.frames(), frames), 0.0);
    for (int c = 0; c < buffer.channels(); ++c) {
        Biquad shelf = kShelf(), highPass = kHighPass();
        for (std::size_t i = 0; i < buffer.frames(); ++i) {
            const double y = highPass.process(shelf.process(buffer.at(i, c)));
            power[i] += y * y;
        }
    }
    return power;
}

// Mean power of each window of `window` frames, every `hop` frames.
std::vector<double> windowPowers(const std::vector<double>& power, std::size_t window, std::size_t hop) {
    std::vector<double> prefix(power.size() + 1, 0.0);
    for (std::size_t i = 0; i < power.size(); ++i) {
        prefix[i + 1] = prefix[i] + power[i];
    }
    std::vector<double> out;
    for (std::size_t start = 0; start + window <= power.size(); start += hop) {
        out.push_back((prefix[start + window] - prefix[start]) / static_cast<double>(window));
    }
    return out;
}

} // namespace

double integratedLufs(const Buffer& buffer) {
    const std::size_t block = framesFor(0.4);
    const std::vector<double> blocks = windowPowers(weightedPower(buffer, block), block, block / 4);
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        int n = 0;
        for (double b : blocks) {
            if (lufs(b) > gate) {
                sum += b;
                ++n;
            }
        }
        return n > 0 ? sum / n : 0.0;
    };
    return lufs(gatedMean(lufs(gatedMean(-70.0)) - 10.0));
}

double maxMomentaryLufs(const Buffer& buffer, double windowSeconds) {
    const std::size_t window = framesFor(windowSeconds);
    double loudest = 0.0;
    for (double w : windowPowers(weightedPower(buffer, window), window, framesFor(0.025))) {
        loudest = std::max(loudest, w);
    }
    return lufs(loudest);
}

void applyGainDb(Buffer& buffer, double db) {
    buffer.scale(static_cast<float>(dbToGain(db)));
}

void limitPeaks(Buffer& buffer, double ceilingDb) {
    const double ceiling = dbToGain(ceilingDb);
    const std::size_t frames = buffer.frames();
    const int channels = buffer.channels();
    std::vector<float>& data = buffer.samples();
    // Gain each frame needs on its own.
    std::vector<double> gain(frames, 1.0);
    for (std::size_t i = 0; i < frames; ++i) {
        double peak = 0.0;
        for (int c = 0; c < channels; ++c) {
            peak = std::max(peak, static_cast<double>(std::fabs(data[i * channels + c])));
        }
        if (peak > ceiling) {
            gain[i] = ceiling / peak;
        }
    }
    // Recover slowly after each reduction (forward), and start reducing ahead of it (backward). Both
    // passes only ever lower the gain, so every frame keeps at most the gain it needs.
    const double release = std::exp(-1.0 / (0.060 * kSampleRate));
    const double attack = std::exp(-1.0 / (0.0015 * kSampleRate));
    // A loop goes round twice, so that the gain is continuous across its seam as well.
    const std::size_t laps = buffer.loops() ? 2 : 1;
    for (std::size_t k = 1; k < laps * frames; ++k) {
        const std::size_t i = k % frames, prev = (k - 1) % frames;
        gain[i] = std::min(gain[i], 1.0 - (1.0 - gain[prev]) * release);
    }
    for (std::size_t k = laps * frames - 1; k > 0; --k) {
        const std::size_t i = k % frames, prev = (k - 1) % frames;
        gain[prev] = std::min(gain[prev], 1.0 - (1.0 - gain[i]) * attack);
    }
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            data[i * channels + c] = static_cast<float>(data[i * channels + c] * gain[i]);
        }
    }
}

} // namespace assetgen::audio
