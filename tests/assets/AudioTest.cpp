// The generated effects and music, decoded by SDL_mixer exactly as the game loads them: every file is
// there, decodes, has its expected length and level, and the loops repeat without a seam.
#include "assetgen/audio/Buffer.hpp"
#include "assetgen/audio/Loudness.hpp"
#include "assetgen/audio/Mastering.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

struct Expected {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool loops; // played looping by the game: must repeat seamlessly
};

// Effects are short (under 1.5 s); themes run 30 to 90 s; the jingles are short, the podium theme
// 10 to 20 s.
const Expected kFiles[] = {
    {"sfx_basket.mp3", 0.1, 1.5, false},       {"sfx_card_flip.mp3", 0.05, 1.5, false},
    {"sfx_dice.mp3", 0.1, 1.5, false},         {"sfx_drop.mp3", 0.1, 1.5, false},
    {"sfx_game.mp3", 0.1, 1.5, false},         {"sfx_memory.mp3", 0.1, 1.5, false},
    {"sfx_menu_close.mp3", 0.1, 1.5, false},   {"sfx_menu_open.mp3", 0.1, 1.5, false},
    {"sfx_push_button.mp3", 0.05, 1.5, false}, {"sfx_spikes.mp3", 0.1, 1.5, false},
    {"sfx_step1.mp3", 0.05, 1.5, false},       {"sfx_step2.mp3", 0.05, 1.5, false},
    {"sfx_step3.mp3", 0.05, 1.5, false},       {"sfx_step4.mp3", 0.05, 1.5, false},
    {"sfx_step5.mp3", 0.05, 1.5, false},       {"sfx_trans_in.mp3", 0.1, 1.5, false},
    {"sfx_trans_out.mp3", 0.1, 1.5, false},    {"sfx_voice_win.mp3", 0.3, 1.5, false},
    {"sfx_whois.mp3", 0.1, 1.5, false},        {"sfx_yes.mp3", 0.1, 1.5, false},
    {"sfx_no.mp3", 0.1, 1.5, false},           {"sfx_click.mp3", 0.3, 1.5, true},
    {"sfx_launch.mp3", 0.1, 1.5, false},       {"sfx_explosion.mp3", 0.1, 1.5, false},
    {"sfx_bonus.mp3", 0.1, 1.5, false},        {"music_menu1.mp3", 30.0, 90.0, true},
    {"music_menu2.mp3", 30.0, 90.0, true},     {"music_game1.mp3", 30.0, 90.0, true},
    {"music_game2.mp3", 30.0, 90.0, true},     {"music_game3.mp3", 30.0, 90.0, true},
    {"music_win.mp3", 3.0, 5.0, false},        {"music_lose.mp3", 1.0, 6.0, false},
    {"music_gameover.mp3", 10.0, 20.0, false},
};

std::string generatedPath(const std::string& name) {
    const char* dir = std::getenv("KQ_GENERATED_RESOURCES"); // set by the test main
    return std::string(dir != nullptr ? dir : "") + "/" + name;
}

// A decoded file: stereo frames at 44.1 kHz as floats.
struct Decoded {
    std::vector<float> left, right;
    std::size_t frames() const { return left.size(); }
    double seconds() const { return static_cast<double>(frames()) / kRate; }
};

double db(double gain) {
    return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0;
}

// The decoded file as the generator's own buffer, for its level measures: one channel for an effect
// (the mixer gives a mono file on both sides), both for music.
assetgen::audio::Buffer asBuffer(const Decoded& d, int channels) {
    assetgen::audio::Buffer b(channels, d.frames());
    for (std::size_t i = 0; i < d.frames(); ++i) {
        b.samples()[channels * i] = d.left[i];
        if (channels == 2) {
            b.samples()[2 * i + 1] = d.right[i];
        }
    }
    return b;
}

// The jump across the loop point (last frame to first) compared with the largest step between
// neighbouring frames in the 5 ms on either side of it: a seamless loop moves across its seam no
// more than it moves just before and after, while a gap or a cut makes a step far larger.
double seamRatio(const Decoded& d) {
    const std::size_t n = std::min<std::size_t>(kRate / 200, d.frames() / 2);
    double local = 1e-9;
    auto step = [&](std::size_t i) {
        return std::max(std::fabs(d.left[i] - d.left[i - 1]), std::fabs(d.right[i] - d.right[i - 1]));
    };
    for (std::size_t k = 1; k < n; ++k) {
        local = std::max({local, static_cast<double>(step(k)), static_cast<double>(step(d.frames() - k))});
    }
    const std::size_t last = d.frames() - 1;
    const double seam = std::max(std::fabs(d.left[0] - d.left[last]), std::fabs(d.right[0] - d.right[last]));
    return seam / local;
}

// RMS of the first (or last) 20 ms, dB.
double edgeLevelDb(const Decoded& d, bool head) {
    const std::size_t n = std::min<std::size_t>(kRate / 50, d.frames());
    double sum = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = head ? k : d.frames() - n + k;
        sum += 0.5 * (d.left[i] * d.left[i] + d.right[i] * d.right[i]);
    }
    return db(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(n, 1))));
}

class GeneratedAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setupError_ = openAndDecode(); }
    // A failed set-up fails every test (an assertion in SetUpTestSuite would only skip them).
    void SetUp() override { ASSERT_TRUE(setupError_.empty()) << setupError_; }

    // Opens the mixer as the game does (44.1 kHz stereo; the test main selects the dummy driver) and
    // decodes every file into memory; returns what went wrong, or "".
    static std::string openAndDecode() {
        if (SDL_Init(SDL_INIT_AUDIO) != 0) {
            return std::string("SDL_Init: ") + SDL_GetError();
        }
        if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != MIX_INIT_MP3 ||
            Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, 1024) != 0) {
            return std::string("mixer: ") + Mix_GetError();
        }
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        if (rate != kRate || format != AUDIO_F32SYS || channels != 2) {
            return "the mixer did not open at 44.1 kHz, 32-bit float, stereo";
        }
        for (const Expected& e : kFiles) {
            Mix_Chunk* chunk = Mix_LoadWAV(generatedPath(e.name).c_str());
            if (chunk == nullptr) {
                continue;
            }
            Decoded d;
            const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
            const std::size_t frames = chunk->alen / (2 * sizeof(float));
            for (std::size_t i = 0; i < frames; ++i) {
                d.left.push_back(samples[2 * i]);
                d.right.push_back(samples[2 * i + 1]);
            }
            Mix_FreeChunk(chunk);
            decoded_[e.name] = std::move(d);
        }
        return "";
    }
    static void TearDownTestSuite() {
        decoded_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    static const Decoded* find(const std::string& name) {
        const auto it = decoded_.find(name);
        return it == decoded_.end() ? nullptr : &it->second;
    }

    static inline std::string setupError_;
    static inline std::map<std::string, Decoded> decoded_;
};

TEST_F(GeneratedAudio, EveryFileDecodesAtItsExpectedLength) {
    for (const Expected& e : kFiles) {
        const Decoded* d = find(e.name);
        ASSERT_NE(d, nullptr) << e.name << " does not load";
        EXPECT_GE(d->seconds(), e.minSeconds) << e.name;
        EXPECT_LE(d->seconds(), e.maxSeconds) << e.name;
    }
}

TEST_F(GeneratedAudio, MusicLoadsAsStreamedMusic) {
    for (const Expected& e : kFiles) {
        if (std::string(e.name).rfind("music_", 0) != 0) {
            continue;
        }
        Mix_Music* music = Mix_LoadMUS(generatedPath(e.name).c_str());
        ASSERT_NE(music, nullptr) << e.name << ": " << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3) << e.name;
        Mix_FreeMusic(music);
    }
}

TEST_F(GeneratedAudio, LevelsAreSetAndNothingClips) {
    // Effects peak at −1 dBFS (a little under where a sound is held back to sit with the others) and
    // sit within ±2 dB of one loudness; music sits about 8 dB under the effects.
    namespace audio = assetgen::audio;
    std::printf("%-22s %8s %8s %8s %9s\n", "file", "seconds", "peak", "rms", "loudness");
    double quietest = 200.0, loudest = -200.0;
    for (const Expected& e : kFiles) {
        const Decoded* d = find(e.name);
        ASSERT_NE(d, nullptr) << e.name;
        const bool effect = std::string(e.name).rfind("sfx_", 0) == 0;
        const audio::Buffer b = asBuffer(*d, effect ? 1 : 2);
        const double peak = audio::peakDb(b);
        const double loudness = effect ? audio::effectLoudness(b) : audio::musicLoudness(b);
        std::printf("%-22s %8.2f %8.2f %8.2f %9.2f\n", e.name, d->seconds(), peak, audio::rmsDb(b), loudness);
        EXPECT_LE(peak, audio::kEffectCeilingDb + 0.05) << e.name << " peaks too high";
        if (effect) {
            EXPECT_GE(peak, audio::kEffectCeilingDb - 2.5) << e.name << " is far under the ceiling";
            EXPECT_NEAR(loudness, audio::kEffectLoudness, 2.0) << e.name;
            quietest = std::min(quietest, loudness);
            loudest = std::max(loudest, loudness);
        } else {
            EXPECT_NEAR(loudness, audio::kEffectLoudness - audio::kMusicBelowEffects, 1.0) << e.name;
        }
    }
    std::printf("effects from %.2f to %.2f LUFS\n", quietest, loudest);
}

TEST_F(GeneratedAudio, LoopsRepeatWithoutASeam) {
    for (const Expected& e : kFiles) {
        if (!e.loops) {
            continue;
        }
        const Decoded* d = find(e.name);
        ASSERT_NE(d, nullptr) << e.name;
        const double seam = seamRatio(*d);
        std::printf("%-22s seam step %.2f times the largest step around it\n", e.name, seam);
        EXPECT_LE(seam, 1.0) << e.name;
        // Silence at either end (encoder delay or padding left in) would be a dropout at every repeat.
        EXPECT_GT(edgeLevelDb(*d, true), -50.0) << e.name << " starts in silence";
        EXPECT_GT(edgeLevelDb(*d, false), -50.0) << e.name << " ends in silence";
    }
}

TEST_F(GeneratedAudio, EffectsAreMonoAndMusicIsStereo) {
    for (const Expected& e : kFiles) {
        const Decoded* d = find(e.name);
        ASSERT_NE(d, nullptr) << e.name;
        double difference = 0.0;
        for (std::size_t i = 0; i < d->frames(); ++i) {
            difference = std::max(difference, static_cast<double>(std::fabs(d->left[i] - d->right[i])));
        }
        if (std::string(e.name).rfind("sfx_", 0) == 0) {
            EXPECT_EQ(difference, 0.0) << e.name << " is not mono";
        } else {
            EXPECT_GT(difference, 0.01) << e.name << " is not stereo";
        }
    }
}

} // namespace
