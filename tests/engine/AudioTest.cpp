/*
 * Exercises the audio service through its silent backend, which records calls, then through the
 * real mixer on a dummy device, and finally checks the pitch resampler on its own. The fixture
 * writes small sound files to a temporary directory, makes that the only search path and counts
 * logged warnings and errors. Audio, search paths, diagnostics and log sink are global, so SetUp
 * puts each into a known state and TearDown undoes it. Tests then compare recorded calls, music
 * state and missing-sound counts with what they asked for.
 */
#include "engine/services/Audio.hpp"
#include "engine/base/Diagnostics.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/services/AudioBackendSdl.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A short mono 16-bit PCM WAV file.
void writeWav(const std::string& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Mono 16-bit samples take two bytes per frame: 2205 frames are 4410 bytes, a tenth of a
    // second at this rate.
    const uint32_t rate = 22050, bytes = static_cast<uint32_t>(frames) * 2;
    out << "RIFF";
    // The RIFF size leaves out its own field and the tag before it: 36 further header bytes plus
    // the samples, 4446 for 2205 frames.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // In order: chunk length, PCM format, one channel, frames per second, bytes per second, bytes
    // per frame, bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(bytes);
    for (int i = 0; i < frames; ++i) {
        // A sawtooth climbing from 0 to 19600 and starting over every 50 frames, which is 441 Hz
        // and stays within the signed 16-bit range.
        u16(static_cast<uint16_t>((i % 50) * 400));
    }
}

class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "kq_audio_XXXXXX";
        // mkdtemp overwrites the X characters in place, so it needs the string's own writable
        // buffer; pattern then holds the real directory name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        writeWav(dir_ + "click.wav", 2205);
        writeWav(dir_ + "theme.wav", 4410);
        // This file can be found but not decoded, which lets a test tell that failure from a
        // missing name.
        std::ofstream(dir_ + "broken.wav") << "RIFF this is not a sound at all";
        savedPaths_ = FileSystem::searchPaths();
        FileSystem::setSearchPaths({dir_});
        Diagnostics::reset();
        // The sink captures this fixture, so TearDown has to remove it before the object goes
        // away.
        setLogSink([this](LogLevel level, std::string_view) {
            warnings_ += level == LogLevel::Warning;
            errors_ += level == LogLevel::Error;
        });
        setLogToStderr(false);
        Audio::init(AudioDevice::Silent);
    }
    void TearDown() override {
        Audio::end();
        // Leaves a silent backend in place for whatever test runs next in the same process.
        Audio::init(AudioDevice::Silent);
        setLogSink({});
        setLogToStderr(true);
        FileSystem::setSearchPaths(savedPaths_);
        Diagnostics::reset();
        fs::remove_all(dir_);
    }
    std::string dir_;
    std::vector<std::string> savedPaths_;
    int warnings_ = 0;
    int errors_ = 0;
};

TEST_F(AudioTest, TheSilentBackendRecordsEveryCall) {
    ASSERT_TRUE(Audio::isSilent());
    Audio::preloadEffect("click.wav");
    Audio::playMusic("theme.wav", true);
    Audio::setMusicVolume(0.3f);
    Audio::pauseMusic();
    Audio::resumeMusic();
    Audio::stopMusic();
    const unsigned once = Audio::playEffect("click.wav");
    const unsigned looping = Audio::playEffect("click.wav", true, 1.5f, -0.5f, 0.8f);
    Audio::stopEffect(looping);
    Audio::pauseAllEffects();
    Audio::resumeAllEffects();
    Audio::stopAllEffects();
    // Ended inside the test so that End itself becomes the last recorded call; the record must
    // still be readable afterwards.
    Audio::end();

    EXPECT_NE(once, looping);
    // Fields not passed keep the defaults of AudioCall, so the comparison also catches a call that
    // records a value it should not carry.
    const auto call = [](AudioOp op, const char* file = "", bool loop = false, unsigned id = 0) {
        AudioCall c;
        c.op = op, c.file = file, c.loop = loop, c.id = id;
        return c;
    };
    AudioCall volume = call(AudioOp::SetMusicVolume);
    volume.volume = 0.3f;
    AudioCall shaped = call(AudioOp::PlayEffect, "click.wav", true, looping);
    shaped.pitch = 1.5f, shaped.pan = -0.5f, shaped.gain = 0.8f;
    const std::vector<AudioCall> expected = {
        call(AudioOp::PreloadEffect, "click.wav"),
        call(AudioOp::PlayMusic, "theme.wav", true),
        volume,
        call(AudioOp::PauseMusic),
        call(AudioOp::ResumeMusic),
        call(AudioOp::StopMusic),
        call(AudioOp::PlayEffect, "click.wav", false, once),
        shaped,
        call(AudioOp::StopEffect, "", false, looping),
        call(AudioOp::PauseAllEffects),
        call(AudioOp::ResumeAllEffects),
        call(AudioOp::StopAllEffects),
        call(AudioOp::End),
    };
    const std::vector<AudioCall>& calls = Audio::recordedCalls();
    // The loop below indexes both lists by the expected size, so a shorter record has to stop the
    // test here.
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i], expected[i]) << "call " << i << " (op " << static_cast<int>(calls[i].op) << ")";
    }
    Audio::clearRecordedCalls();
    EXPECT_TRUE(Audio::recordedCalls().empty());
    EXPECT_EQ(warnings_ + errors_, 0);
}

TEST_F(AudioTest, MusicStateFollowsTheCalls) {
    EXPECT_FALSE(Audio::isMusicPlaying());
    Audio::playMusic("theme.wav", true);
    EXPECT_TRUE(Audio::isMusicPlaying());
    Audio::pauseMusic();
    EXPECT_FALSE(Audio::isMusicPlaying());
    Audio::resumeMusic();
    EXPECT_TRUE(Audio::isMusicPlaying());
    Audio::stopMusic();
    EXPECT_FALSE(Audio::isMusicPlaying());
    Audio::resumeMusic();
    EXPECT_FALSE(Audio::isMusicPlaying()) << "stopped music does not resume";
    Audio::playMusic("theme.wav", false);
    // Asked for while theme.wav is playing, so a failed request must also leave the earlier tune
    // no longer reported as playing.
    Audio::playMusic("no-such-tune.mp3", true);
    EXPECT_FALSE(Audio::isMusicPlaying()) << "a missing file starts nothing";
}

TEST_F(AudioTest, VolumeAndEffectParametersAreClamped) {
    struct Case {
        float in, out;
    };
    // Volume is held to 0..1, and NaN, which ordinary comparisons would let slip through a clamp,
    // must become 0.
    for (const Case c : {Case{0.3f, 0.3f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}}) {
        Audio::setMusicVolume(c.in);
        EXPECT_FLOAT_EQ(Audio::getMusicVolume(), c.out) << c.in;
    }
    Audio::clearRecordedCalls();
    // Pan is held to -1..1 and gain to 0..1, and the record shows the values after clamping: pan 3
    // becomes 1, gain 2 becomes 1.
    Audio::playEffect("click.wav", false, 1.0f, 3.0f, 2.0f);
    Audio::playEffect("click.wav", false, 1.0f, -3.0f, -1.0f);
    const auto& calls = Audio::recordedCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[0].pan, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].gain, 1.0f);
    EXPECT_FLOAT_EQ(calls[1].pan, -1.0f);
    EXPECT_FLOAT_EQ(calls[1].gain, 0.0f);
}

TEST_F(AudioTest, EffectIdsAreDistinctAndNeverTheSoundOffValue) {
    std::set<unsigned> ids;
    // No effect is stopped in between, and still every id must be new and differ from both 0 and
    // the largest 32-bit value.
    for (int i = 0; i < 1000; ++i) {
        const unsigned id = Audio::playEffect("click.wav");
        EXPECT_NE(id, 0u);
        EXPECT_NE(id, 4294967295u);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 1000u);
}

TEST_F(AudioTest, AMissingFileIsCountedOnceAndTheCallStillReturns) {
    const unsigned first = Audio::playEffect("nope.wav");
    const unsigned second = Audio::playEffect("nope.wav", true);
    Audio::preloadEffect("nope.wav");
    Audio::playMusic("gone.mp3", true);
    Audio::playMusic("gone.mp3", true);
    Audio::playEffect("click.wav");
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    // Five requests name just two absent files, nope.wav and gone.mp3, so the count is two;
    // looping, preloading or asking again adds nothing.
    EXPECT_EQ(Diagnostics::missingCount(MissingKind::Sound), 2);
    EXPECT_EQ(warnings_, 2) << "one line per missing name";
    EXPECT_EQ(Audio::recordedCalls().size(), 6u) << "missing files are recorded like any call";
}

// SDL's dummy output device (set for every test) lets the real backend run without sound hardware.
TEST_F(AudioTest, TheMixerBackendPlaysPitchesStopsAndCountsUndecodableFiles) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1); // never a real device from a test
    // Replaces the silent backend chosen in SetUp. Auto can still end up silent, in which case the
    // mixer checks below would mean nothing and the test is skipped.
    Audio::init(AudioDevice::Auto);
    if (Audio::isSilent()) {
        GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    EXPECT_TRUE(Audio::recordedCalls().empty());
    Audio::setMusicVolume(0.3f);
    Audio::preloadEffect("click.wav");
    const unsigned normal = Audio::playEffect("click.wav");
    const unsigned higher = Audio::playEffect("click.wav", true, 2.0f, 0.5f, 0.5f);
    const unsigned lower = Audio::playEffect("click.wav", false, 0.5f);
    Audio::playEffect("click.wav", false, 2.0f); // the cached copy
    EXPECT_EQ(std::set<unsigned>({normal, higher, lower}).size(), 3u);
    Audio::stopEffect(higher);
    Audio::stopEffect(123456); // unknown: ignored
    Audio::playMusic("theme.wav", true);
    EXPECT_TRUE(Audio::isMusicPlaying());
    Audio::pauseMusic();
    EXPECT_FALSE(Audio::isMusicPlaying());
    Audio::resumeMusic();
    Audio::pauseAllEffects();
    Audio::resumeAllEffects();
    Audio::stopAllEffects();
    // Checked before the bad files are used, so a good file that failed to load at some pitch
    // would show up here.
    EXPECT_EQ(Diagnostics::missingCount(MissingKind::Sound), 0);

    Audio::playEffect("broken.wav");
    Audio::playEffect("broken.wav", false, 2.0f);
    Audio::preloadEffect("broken.wav");
    Audio::playEffect("nope.wav");
    Audio::playMusic("broken.wav", true);
    EXPECT_FALSE(Audio::isMusicPlaying());
    // broken.wav counts once although it is tried as an effect at two pitches, as a preload and as
    // music; nope.wav is the second.
    EXPECT_EQ(Diagnostics::missingCount(MissingKind::Sound), 2);
    Audio::end();
    EXPECT_TRUE(Audio::isSilent());
    // Files that are missing or cannot be decoded may be warned about but must not be logged as
    // errors.
    EXPECT_EQ(errors_, 0);
}

TEST(AudioResample, LinearInterpolationAtHigherAndLowerPitch) {
    const std::vector<int16_t> ramp = {0, 100, 200, 300, 400, 500, 600, 700}; // 4 stereo frames
    EXPECT_EQ(resampleInterleaved(ramp.data(), 4, 2, 1.0f), ramp);
    // Double pitch steps two frames at a time, so frames 0 and 2 remain, each with its left and
    // right sample kept together.
    EXPECT_EQ(resampleInterleaved(ramp.data(), 4, 2, 2.0f), (std::vector<int16_t>{0, 100, 400, 500}));
    // Half pitch doubles four frames to eight. Position 0.5 lies between (0,100) and (200,300) and
    // gives (100,200); position 3.5 has no following frame, so the last one repeats.
    EXPECT_EQ(
        resampleInterleaved(ramp.data(), 4, 2, 0.5f),
        (std::vector<int16_t>{0, 100, 100, 200, 200, 300, 300, 400, 400, 500, 500, 600, 600, 700, 600, 700}));
    const std::vector<int16_t> mono = {-32768, 32767};
    // The midpoint of the two extremes is -0.5 and must come out as -1; the widest possible step
    // must not overflow 16 bits.
    EXPECT_EQ(resampleInterleaved(mono.data(), 2, 1, 0.5f), (std::vector<int16_t>{-32768, -1, 32767, 32767}));
    // No frames, or a pitch of zero that would give no finite length, yields an empty result.
    EXPECT_TRUE(resampleInterleaved(ramp.data(), 0, 2, 1.0f).empty());
    EXPECT_TRUE(resampleInterleaved(ramp.data(), 4, 2, 0.0f).empty());
}

} // namespace
