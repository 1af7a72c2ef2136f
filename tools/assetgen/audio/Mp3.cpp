/*
 * Encodes a buffer to constant-bitrate MP3 with LAME and decodes MP3 back into a buffer with
 * LAME's own decoder. The encoder writes an information frame holding its delay and padding, and
 * the decoder relies on that frame to trim the result back to the original timing. Failures are
 * reported by value: an empty vector from encoding, nullopt from decoding. Decoding holds a
 * process-wide lock from start to finish, while encoding takes none.
 */
#include "Mp3.hpp"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace assetgen::audio {

namespace {

// Deleters for unique_ptr, so that the early returns below also release the LAME handles.
struct LameCloser {
    void operator()(lame_global_flags* f) const { lame_close(f); }
};
struct HipCloser {
    void operator()(hip_global_flags* h) const { hip_decode_exit(h); }
};

// LAME's decoder keeps shared state: two decodes at once gave corrupted output, so decoding is done
// under one lock. Encoders are independent (parallel and serial encoding give the same bytes).
std::mutex& decoderLock() {
    static std::mutex lock;
    return lock;
}

// The decoder's own delay (mpglib's synthesis filter), on top of the encoder delay in the tag.
constexpr int kDecoderDelay = 528 + 1;

} // namespace

std::vector<unsigned char> encodeMp3(const Buffer& buffer, int kbps) {
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    const bool stereo = buffer.channels() == 2;
    lame_set_in_samplerate(lame.get(), kSampleRate);
    // Set explicitly because LAME may otherwise choose a lower output rate at low bitrates.
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), buffer.channels());
    lame_set_mode(lame.get(), stereo ? JOINT_STEREO : MONO);
    lame_set_brate(lame.get(), kbps);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_quality(lame.get(), 2);
    // Reserves the information frame. Without it decodeMp3 finds no delay and gives up.
    lame_set_bWriteVbrTag(lame.get(), 1);
    lame_set_scale(lame.get(), 1.0f);
    // Settings take effect here, so they must be made before this call.
    if (lame_init_params(lame.get()) < 0) {
        return {};
    }

    std::vector<float> left(buffer.frames()), right(buffer.frames());
    for (std::size_t i = 0; i < buffer.frames(); ++i) {
        left[i] = buffer.at(i, 0);
        // Mono input is copied to both sides, so one encode call serves either layout.
        right[i] = buffer.at(i, stereo ? 1 : 0);
    }
    std::vector<unsigned char> out;
    constexpr std::size_t kChunk = 8192;
    // LAME's documented worst case for a chunk, 1.25 times its samples plus 7200 bytes: 17440
    // here. The flush needs the 7200 as well.
    std::vector<unsigned char> scratch(kChunk * 5 / 4 + 7200);
    for (std::size_t start = 0; start < buffer.frames(); start += kChunk) {
        const int n = static_cast<int>(std::min(kChunk, buffer.frames() - start));
        // Zero bytes is a normal result, as LAME holds samples back until it can complete a frame;
        // only negative values are errors.
        const int written =
            lame_encode_buffer_ieee_float(lame.get(), left.data() + start, right.data() + start, n,
                                          scratch.data(), static_cast<int>(scratch.size()));
        if (written < 0) {
            return {};
        }
        out.insert(out.end(), scratch.begin(), scratch.begin() + written);
    }
    const int flushed = lame_encode_flush(lame.get(), scratch.data(), static_cast<int>(scratch.size()));
    if (flushed < 0) {
        return {};
    }
    out.insert(out.end(), scratch.begin(), scratch.begin() + flushed);

    // LAME reserved the first frame for the information frame; fill it in now that the delay and
    // padding are known.
    std::vector<unsigned char> tag(8192);
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagSize == 0 || tagSize > out.size()) {
        return {};
    }
    // Overwrites the reserved frame in place, so the stream keeps its length.
    std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), out.begin());
    return out;
}

std::optional<Buffer> decodeMp3(const std::vector<unsigned char>& mp3) {
    const std::lock_guard<std::mutex> hold(decoderLock());
    std::unique_ptr<hip_global_flags, HipCloser> hip(hip_decode_init());
    if (!hip) {
        return std::nullopt;
    }
    // A copy, because the decoder takes a non-const pointer.
    std::vector<unsigned char> input(mp3);
    std::vector<short> left, right;
    std::vector<short> pcmL(1152 * 4), pcmR(1152 * 4);
    mp3data_struct info{};
    int channels = 0, delay = -1, padding = -1;
    std::size_t offset = 0;
    constexpr std::size_t kFeed = 1024;
    // Feed the stream in pieces, then keep asking with no new data until the decoder is drained.
    while (true) {
        const std::size_t feed = std::min(kFeed, input.size() - offset);
        // Reset for every call, so a value of 0 or more means that this call found the information
        // frame.
        int encDelay = -1, encPadding = -1;
        const int n = hip_decode1_headersB(hip.get(), input.data() + offset, feed, pcmL.data(), pcmR.data(),
                                           &info, &encDelay, &encPadding);
        offset += feed;
        if (n < 0) {
            return std::nullopt;
        }
        if (encDelay >= 0) {
            delay = encDelay;
            padding = encPadding;
        }
        if (info.header_parsed != 0) {
            channels = info.stereo;
        }
        left.insert(left.end(), pcmL.begin(), pcmL.begin() + n);
        right.insert(right.end(), pcmR.begin(), pcmR.begin() + n);
        // No samples while data is still being fed only means that the decoder needs more; the end
        // is no samples and no input together.
        if (n == 0 && feed == 0) {
            break;
        }
    }
    if (channels < 1 || delay < 0) {
        return std::nullopt;
    }
    // An encoder delay of 576, for example, drops the first 1105 samples.
    const std::size_t skip = static_cast<std::size_t>(delay + kDecoderDelay);
    // The decoder's delay pushes the audio later and so uses up part of the padding: 1000 leaves
    // 471 to trim, and anything under 529 leaves none.
    const std::size_t trimEnd = static_cast<std::size_t>(std::max(0, padding - kDecoderDelay));
    // Checked first because the unsigned subtraction below would wrap round to a huge frame count.
    if (left.size() < skip + trimEnd) {
        return std::nullopt;
    }
    const std::size_t frames = left.size() - skip - trimEnd;
    Buffer out(channels, frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // Dividing by 32768 maps the 16-bit range to -1 up to just under 1.
        out.samples()[i * channels] = left[skip + i] / 32768.0f;
        if (channels == 2) {
            out.samples()[i * channels + 1] = right[skip + i] / 32768.0f;
        }
    }
    return out;
}

} // namespace assetgen::audio
