#pragma once
// MP3 files through LAME: constant-bit-rate encoding with the LAME information frame, whose encoder
// delay and padding let decoders give back exactly the frames that went in (gapless, so a loop stays
// seamless), and decoding with LAME's own decoder to check what a player will hear.
#include "Buffer.hpp"

#include <optional>
#include <vector>

namespace assetgen::audio {

// Encodes a mono or stereo buffer at 44.1 kHz as CBR MP3 at kbps kbit/s (mono keeps one channel,
// stereo uses joint stereo). Deterministic: the same samples always give the same bytes.
std::vector<unsigned char> encodeMp3(const Buffer& buffer, int kbps);

// Decodes an MP3 written by encodeMp3, trimmed by the delay and padding of its information frame;
// nothing when the data does not decode.
std::optional<Buffer> decodeMp3(const std::vector<unsigned char>& mp3);

} // namespace assetgen::audio
