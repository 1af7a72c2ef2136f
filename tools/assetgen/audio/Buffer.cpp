/*
 * Mixes sounds into one block of samples. Both add methods send every frame through place, which
 * wraps or rejects it, then sum the value into what is already there, so overlapping sounds pile
 * up and can exceed 1 until scale lowers them.
 */
#include "Buffer.hpp"

#include <cmath>

namespace assetgen::audio {

std::size_t framesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

Buffer::Buffer(int channels, std::size_t frames, bool loop)
    : channels_(channels), frames_(frames), loop_(loop), data_(frames * channels, 0.0f) {}

bool Buffer::place(std::ptrdiff_t& frame) const {
    const auto n = static_cast<std::ptrdiff_t>(frames_);
    // An empty loop must leave here, since the modulo below would divide by zero.
    if (n == 0) {
        return false;
    }
    if (loop_) {
        frame %= n;
        // The remainder keeps the sign of the frame: with n = 100, -30 stays -30 and becomes 70
        // here.
        if (frame < 0) {
            frame += n;
        }
        return true;
    }
    return frame >= 0 && frame < n;
}

void Buffer::add(std::ptrdiff_t frame, float value, float pan) {
    if (!place(frame)) {
        return;
    }
    if (channels_ == 1) {
        data_[frame] += value;
        return;
    }
    // Equal-power pan: the centre is 3 dB down on each side, so a panned note keeps its loudness.
    const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    data_[2 * frame] += value * std::cos(angle);
    data_[2 * frame + 1] += value * std::sin(angle);
}

void Buffer::addSignal(std::ptrdiff_t frame, const std::vector<float>& signal, float gain, float pan) {
    const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    const float gl = channels_ == 1 ? gain : gain * std::cos(angle);
    const float gr = gain * std::sin(angle);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        std::ptrdiff_t f = frame + static_cast<std::ptrdiff_t>(i);
        // Placing frames singly lets a long signal lap a loop repeatedly, while a negative start
        // outside a loop loses only its head.
        if (!place(f)) {
            continue;
        }
        if (channels_ == 1) {
            data_[f] += signal[i] * gl;
        } else {
            data_[2 * f] += signal[i] * gl;
            data_[2 * f + 1] += signal[i] * gr;
        }
    }
}

void Buffer::scale(float gain) {
    for (float& s : data_) {
        s *= gain;
    }
}

} // namespace assetgen::audio
