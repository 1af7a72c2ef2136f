#pragma once
// A block of floating-point audio at 44.1 kHz: mono or interleaved stereo, optionally a loop in which
// everything written past the end continues at the start (so ringing notes and echoes cross the seam).
#include <cstddef>
#include <vector>

namespace assetgen::audio {

constexpr int kSampleRate = 44100;

// Frames that last `seconds` at the sample rate, rounded to the nearest frame.
std::size_t framesFor(double seconds);

class Buffer {
public:
    // A silent buffer of `frames` frames with 1 or 2 channels; a looping buffer wraps writes.
    Buffer(int channels, std::size_t frames, bool loop = false);

    // 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    // Length in frames.
    std::size_t frames() const { return frames_; }
    // Length in seconds.
    double seconds() const { return static_cast<double>(frames_) / kSampleRate; }
    // True when writes past the end continue at the start.
    bool loops() const { return loop_; }
    // Interleaved samples (frames × channels).
    std::vector<float>& samples() { return data_; }
    const std::vector<float>& samples() const { return data_; }
    // One sample of one channel.
    float at(std::size_t frame, int channel) const { return data_[frame * channels_ + channel]; }

    // Adds a mono value at a frame, spread over the channels by an equal-power pan (−1 left … 1 right;
    // ignored in mono). Frames outside the buffer wrap in a loop and are dropped otherwise.
    void add(std::ptrdiff_t frame, float value, float pan = 0.0f);
    // Adds a mono signal starting at a frame (same placement rules as add).
    void addSignal(std::ptrdiff_t frame, const std::vector<float>& signal, float gain, float pan = 0.0f);
    // Multiplies every sample.
    void scale(float gain);

private:
    bool place(std::ptrdiff_t& frame) const;

    int channels_;
    std::size_t frames_;
    bool loop_;
    std::vector<float> data_;
};

} // namespace assetgen::audio
