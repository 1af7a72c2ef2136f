#pragma once
// The audio family of assetgen: synthesizes the game's 25 effects and 8 music pieces, sets their
// levels, encodes them as MP3 and checks each file by decoding it again.
#include <string>

namespace assetgen::audio {

// Writes every effect and music file into outDir and prints one line of figures per file (length,
// peak, RMS, loudness, loop seam) and the time taken; false when a file cannot be made or fails its
// check.
bool generateAudio(const std::string& outDir);

} // namespace assetgen::audio
