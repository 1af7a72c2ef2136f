#include "AudioGenerator.hpp"

#include "Effects.hpp"
#include "Envelope.hpp"
#include "Loudness.hpp"
#include "Mastering.hpp"
#include "Mp3.hpp"
#include "Music.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <vector>

namespace assetgen::audio {

namespace {

constexpr int kEffectKbps = 256;
constexpr int kMusicKbps = 192;

struct Job {
    Recipe recipe;
    bool music;
};

struct Result {
    std::string name;
    bool ok = false;
    std::string error;
    std::vector<unsigned char> mp3;
    double seconds = 0, peak = 0, rms = 0, loudness = 0, seam = 0;
    bool loops = false;
};

// The step from a loop's last frame to its first, as a multiple of the largest step between
// neighbouring frames in the 5 ms on either side: at most 1 for a seamless loop.
double seamRatio(const Buffer& b) {
    const std::size_t n = std::min<std::size_t>(kSampleRate / 200, b.frames() / 2);
    double local = 1e-9, seam = 0.0;
    for (int c = 0; c < b.channels(); ++c) {
        for (std::size_t k = 1; k < n; ++k) {
            local = std::fmax(local, std::fabs(b.at(k, c) - b.at(k - 1, c)));
            local = std::fmax(local, std::fabs(b.at(b.frames() - k, c) - b.at(b.frames() - k - 1, c)));
        }
        seam = std::fmax(seam, std::fabs(b.at(0, c) - b.at(b.frames() - 1, c)));
    }
    return seam / local;
}

// Levels, encodes and checks one sound. MP3 coding at these rates shifts the level by a few tenths
// of a dB, so the file is decoded again and the input corrected until the file itself has the
// intended loudness with its peak at or under the ceiling.
Result make(const Job& job) {
    Result r;
    r.name = job.recipe.name;
    Buffer sound = job.recipe.render();
    r.loops = sound.loops();
    if (job.music) {
        levelMusic(sound);
    } else {
        levelEffect(sound);
    }
    auto loudness = [&](const Buffer& b) { return job.music ? musicLoudness(b) : effectLoudness(b); };
    const double intended = loudness(sound);
    const int kbps = job.music ? kMusicKbps : kEffectKbps;
    // Two corrections: the gain restores the loudness the encoder took, the limiter's ceiling is lowered
    // by any overshoot the encoder added to the peaks.
    double gain = 0.0, ceiling = kEffectCeilingDb;
    std::optional<Buffer> decoded;
    Buffer encoded = sound;
    for (int attempt = 0; attempt < 6; ++attempt) {
        encoded = sound;
        applyGainDb(encoded, gain);
        if (peakDb(encoded) > ceiling) {
            limitPeaks(encoded, ceiling);
        }
        r.mp3 = encodeMp3(encoded, kbps);
        decoded = decodeMp3(r.mp3);
        if (!decoded) {
            r.error = "does not decode";
            return r;
        }
        const double shortfall = intended - loudness(*decoded);
        const double overshoot = peakDb(*decoded) - kEffectCeilingDb;
        if (overshoot <= 0.0 && std::fabs(shortfall) < (job.music ? 0.5 : 0.1)) {
            break;
        }
        gain += shortfall;
        if (overshoot > 0.0) {
            ceiling -= overshoot + 0.02;
        }
    }
    if (decoded->frames() != encoded.frames()) {
        r.error = "decodes to " + std::to_string(decoded->frames()) + " frames instead of " +
                  std::to_string(encoded.frames());
        return r;
    }
    r.seconds = decoded->seconds();
    r.peak = peakDb(*decoded);
    r.rms = rmsDb(*decoded);
    r.loudness = loudness(*decoded);
    r.seam = r.loops ? seamRatio(*decoded) : 0.0;
    if (r.seam > 1.0) {
        r.error = "the loop has a seam";
        return r;
    }
    if (r.peak > kEffectCeilingDb + 0.01) {
        r.error = "peaks above the ceiling";
        return r;
    }
    const double target = job.music ? kEffectLoudness - kMusicBelowEffects : kEffectLoudness;
    if (std::fabs(r.loudness - target) > (job.music ? 1.0 : 2.0)) {
        r.error = "loudness " + std::to_string(r.loudness) + " LUFS is off its target";
        return r;
    }
    r.ok = true;
    return r;
}

bool write(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

bool generateAudio(const std::string& outDir) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<Job> jobs;
    for (Recipe& r : designEffects()) {
        jobs.push_back({std::move(r), false});
    }
    for (Recipe& r : composeMusic()) {
        jobs.push_back({std::move(r), true});
    }
    // Every file is independent and fully seeded, so making them side by side changes no byte.
    std::vector<std::future<Result>> running;
    for (const Job& job : jobs) {
        running.push_back(std::async(std::launch::async, make, std::cref(job)));
    }
    bool ok = true;
    double loudest = -200.0, softest = 200.0;
    std::printf("%-24s %7s %7s %7s %8s %6s\n", "file", "seconds", "peak", "rms", "loudness", "seam");
    for (auto& f : running) {
        const Result r = f.get();
        if (!r.ok || !write(outDir + "/" + r.name, r.mp3)) {
            std::fprintf(stderr, "audio: %s: %s\n", r.name.c_str(), r.ok ? "cannot write" : r.error.c_str());
            ok = false;
            continue;
        }
        if (r.name.rfind("sfx_", 0) == 0) {
            loudest = std::fmax(loudest, r.loudness);
            softest = std::fmin(softest, r.loudness);
        }
        std::printf("%-24s %7.2f %7.2f %7.2f %8.2f %6s\n", r.name.c_str(), r.seconds, r.peak, r.rms,
                    r.loudness, r.loops ? std::to_string(r.seam).substr(0, 5).c_str() : "-");
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("audio: %zu files in %.2f s; effect loudness %.2f to %.2f LUFS (spread %.2f dB)\n",
                jobs.size(), elapsed, softest, loudest, loudest - softest);
    return ok;
}

} // namespace assetgen::audio
