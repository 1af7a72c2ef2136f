#pragma once
// Level setting of finished sounds: effects all sit at one perceived loudness with their peaks at
// −1 dBFS; music sits a fixed distance below them.
#include "Buffer.hpp"

namespace assetgen::audio {

// Peak ceiling of every effect, dBFS.
constexpr double kEffectCeilingDb = -1.0;
// Perceived loudness of every effect: the loudest 0.2 s (maxMomentaryLufs), LUFS.
constexpr double kEffectLoudness = -12.0;
// Window of the effects' loudness measure, seconds.
constexpr double kEffectWindowSeconds = 0.2;
// How far an effect may sit from kEffectLoudness to keep its peak at the ceiling (the band is
// ±kEffectTolerance, inside the ±2 dB the effects must keep to, with room for the encoder).
constexpr double kEffectTolerance = 1.75;
// Music's integrated loudness sits this far below the effects' loudness.
constexpr double kMusicBelowEffects = 8.0;

// The loudness measure of an effect.
double effectLoudness(const Buffer& effect);
// The loudness measure of music.
double musicLoudness(const Buffer& music);

// Brings an effect to the ceiling and into the loudness band: a sound that would be too loud at the
// ceiling is turned down (peak below it), one too soft is raised and its peaks limited smoothly.
void levelEffect(Buffer& effect);
// Brings music to kEffectLoudness − kMusicBelowEffects.
void levelMusic(Buffer& music);

} // namespace assetgen::audio
