#include "Mastering.hpp"

#include "Loudness.hpp"

namespace assetgen::audio {

double effectLoudness(const Buffer& effect) {
    return maxMomentaryLufs(effect, kEffectWindowSeconds);
}

double musicLoudness(const Buffer& music) {
    return integratedLufs(music);
}

void levelEffect(Buffer& effect) {
    applyGainDb(effect, kEffectCeilingDb - peakDb(effect));
    const double loudness = effectLoudness(effect);
    const double high = kEffectLoudness + kEffectTolerance, low = kEffectLoudness - kEffectTolerance;
    if (loudness > high) {
        applyGainDb(effect, high - loudness);
        return;
    }
    if (loudness >= low) {
        return;
    }
    // Too soft at the ceiling (a sharp transient over a quiet body): find the drive into the limiter
    // that reaches the band's lower edge, with a little margin for the encoder's rounding.
    const double wanted = low + 0.25;
    double lo = 0.0, hi = 24.0;
    for (int i = 0; i < 20; ++i) {
        const double drive = 0.5 * (lo + hi);
        Buffer trial = effect;
        applyGainDb(trial, drive);
        limitPeaks(trial, kEffectCeilingDb);
        (effectLoudness(trial) < wanted ? lo : hi) = drive;
    }
    applyGainDb(effect, hi);
    limitPeaks(effect, kEffectCeilingDb);
}

void levelMusic(Buffer& music) {
    applyGainDb(music, kEffectLoudness - kMusicBelowEffects - musicLoudness(music));
    if (peakDb(music) > kEffectCeilingDb) {
        limitPeaks(music, kEffectCeilingDb);
    }
}

} // namespace assetgen::audio
