#pragma once
// Level measurement and level setting: peak, RMS, perceived loudness (K-weighted and gated, in the
// manner of ITU-R BS.1770) and a look-ahead peak limiter.
#include "Buffer.hpp"

namespace assetgen::audio {

// Highest absolute sample, in dBFS.
double peakDb(const Buffer& buffer);
// RMS over the whole buffer (all channels), in dBFS.
double rmsDb(const Buffer& buffer);
// Integrated loudness in LUFS (ITU-R BS.1770): K-weighted mean square over 0.4 s blocks with 75 %
// overlap, gated at −70 LUFS and 10 LU below the ungated mean. The measure for music.
double integratedLufs(const Buffer& buffer);
// Loudness in LUFS of the loudest window of windowSeconds (K-weighted, windows every 25 ms); a sound
// shorter than the window is measured as one window with silence after it, as the ear integrates
// about 0.2 s. The measure for short effects, whose loudness is that of their strongest moment.
double maxMomentaryLufs(const Buffer& buffer, double windowSeconds);
// Multiplies every sample by a gain given in dB.
void applyGainDb(Buffer& buffer, double db);
// Smoothly lowers the gain wherever a sample would exceed ceilingDb: the gain falls over about 1.5 ms
// ahead of a peak and recovers over about 60 ms, so no sample exceeds the ceiling and nothing clips.
void limitPeaks(Buffer& buffer, double ceilingDb);

} // namespace assetgen::audio
