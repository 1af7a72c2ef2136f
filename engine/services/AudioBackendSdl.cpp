/*
 * Plays sounds through SDL_mixer, from open(), which sets up the device, to end(), which gives
 * everything back. Effects are decoded once per path, and a changed pitch gets a resampled copy
 * made from the decoded samples. Both caches own their chunks until end(), and one music file is
 * held at a time. Each channel remembers the id last started on it, which is how stopEffect()
 * finds its target. The methods do nothing unless the device is open.
 */
#include "engine/services/AudioBackendSdl.hpp"

#include "engine/base/Diagnostics.hpp"
#include "engine/base/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Also the length of channelOwner_, which is indexed by channel number.
constexpr int kChannels = 32;
constexpr float kMinPitch = 0.25f, kMaxPitch = 4.0f;

// Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

// Each output frame i reads the input at i * pitch and blends the two frames around that point.
// Four frames at pitch 2 give two, read at 0 and 2; at pitch 0.5 they give eight, the last read at
// 3.5, where both neighbours are clamped to frame 3. The test on pitch is written so that NaN is
// rejected too.
std::vector<int16_t> resampleInterleaved(const int16_t* samples, size_t frames, int channels, float pitch) {
    std::vector<int16_t> out;
    if (frames == 0 || channels <= 0 || !(pitch > 0.0f)) {
        return out;
    }
    const auto outFrames = static_cast<size_t>(static_cast<double>(frames) / pitch);
    out.resize(outFrames * static_cast<size_t>(channels));
    for (size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * pitch;
        const size_t first = std::min(static_cast<size_t>(position), frames - 1);
        const size_t second = std::min(first + 1, frames - 1);
        const double weight = position - static_cast<double>(first);
        for (int c = 0; c < channels; ++c) {
            const double a = samples[first * channels + c], b = samples[second * channels + c];
            out[i * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    return out;
}

// open_ is set only after the device has opened, so on a failure the destructor's end() does
// nothing and each failing path has to undo its own steps.
std::unique_ptr<AudioBackendSdl> AudioBackendSdl::open(std::string& reason) {
    std::unique_ptr<AudioBackendSdl> backend(new AudioBackendSdl());
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = SDL_GetError();
            return nullptr;
        }
        // Audio that was already running belongs to someone else and is left running by end().
        backend->ownsSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG); // WAV needs no decoder library
    // No format changes allowed: the resampler relies on 16-bit samples.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        reason = Mix_GetError();
        Mix_Quit();
        if (backend->ownsSubsystem_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    backend->channels_ = channels;
    backend->open_ = true;
    Mix_AllocateChannels(kChannels);
    backend->channelOwner_.assign(kChannels, 0);
    return backend;
}

AudioBackendSdl::~AudioBackendSdl() {
    end();
}

// Returns a chunk owned by the cache, or nullptr. An empty path is not noted here, because Audio
// has already done so.
Mix_Chunk* AudioBackendSdl::chunk(const std::string& name, const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    const auto it = chunks_.find(path);
    if (it != chunks_.end()) {
        return it->second;
    }
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        logDebug("cannot decode %s: %s", path.c_str(), Mix_GetError());
        Diagnostics::noteMissing(MissingKind::Sound, name);
    }
    chunks_[path] = loaded; // a failure is remembered, so the file is not decoded again
    return loaded;
}

Mix_Chunk* AudioBackendSdl::pitchedChunk(const std::string& name, const std::string& path, float pitch) {
    Mix_Chunk* original = chunk(name, path);
    // Pitch is clamped, then rounded to thousandths: 1.5 gives 1500, 10 gives 4000, and 1.0004
    // gives 1000, which plays the original. An integer key lets nearly equal pitches share one
    // copy.
    const int key = static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 1000.0f));
    if (!original || key == 1000) {
        return original;
    }
    const auto it = pitched_.find({path, key});
    if (it != pitched_.end()) {
        return it->second;
    }
    // alen counts bytes: in 16-bit stereo a frame takes 4, so 4000 bytes are 1000 frames.
    const size_t frames = original->alen / (sizeof(int16_t) * static_cast<size_t>(channels_));
    const std::vector<int16_t> samples = resampleInterleaved(reinterpret_cast<const int16_t*>(original->abuf),
                                                             frames, channels_, key / 1000.0f);
    Mix_Chunk* copy = nullptr;
    if (!samples.empty()) {
        // Built like a loaded chunk (allocated = 1), so Mix_FreeChunk releases both parts.
        auto* buffer = static_cast<Uint8*>(SDL_malloc(samples.size() * sizeof(int16_t)));
        copy = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
        if (buffer && copy) {
            std::memcpy(buffer, samples.data(), samples.size() * sizeof(int16_t));
            copy->allocated = 1;
            copy->abuf = buffer;
            copy->alen = static_cast<Uint32>(samples.size() * sizeof(int16_t));
            copy->volume = MIX_MAX_VOLUME;
        } else {
            SDL_free(buffer);
            SDL_free(copy);
            copy = nullptr;
        }
    }
    pitched_[{path, key}] = copy;
    return copy ? copy : original;
}

void AudioBackendSdl::preloadEffect(const std::string& name, const std::string& path) {
    if (open_) {
        chunk(name, path);
    }
}

// The old music stops even when the new file is missing. Asking for the loaded path again restarts
// it without loading; another path frees the old music first. After a failed load musicPath_ is
// empty, so the next call tries the file again.
void AudioBackendSdl::playMusic(const std::string& name, const std::string& path, bool loop) {
    if (!open_) {
        return;
    }
    Mix_HaltMusic();
    if (path.empty()) {
        return;
    }
    if (!music_ || path != musicPath_) {
        if (music_) {
            Mix_FreeMusic(music_);
        }
        music_ = Mix_LoadMUS(path.c_str());
        musicPath_ = music_ ? path : std::string();
        if (!music_) {
            logDebug("cannot decode %s: %s", path.c_str(), Mix_GetError());
            Diagnostics::noteMissing(MissingKind::Sound, name);
            return;
        }
    }
    // Here 1 means play once, whereas Mix_PlayChannel counts extra repeats and takes 0 for that.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        logDebug("cannot play %s: %s", path.c_str(), Mix_GetError());
    }
}

void AudioBackendSdl::pauseMusic() {
    if (open_) {
        Mix_PauseMusic();
    }
}

void AudioBackendSdl::resumeMusic() {
    if (open_) {
        Mix_ResumeMusic();
    }
}

void AudioBackendSdl::stopMusic() {
    if (open_) {
        Mix_HaltMusic();
    }
}

void AudioBackendSdl::setMusicVolume(float volume) {
    if (open_) {
        Mix_VolumeMusic(mixerVolume(volume));
    }
}

bool AudioBackendSdl::isMusicPlaying() const {
    // Paused music still counts as playing for SDL_mixer, hence the second test.
    return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void AudioBackendSdl::playEffect(unsigned id, const std::string& name, const std::string& path, bool loop,
                                 float pitch, float pan, float gain) {
    if (!open_) {
        return;
    }
    // A pitch that is zero, negative or not finite plays the effect unchanged.
    Mix_Chunk* sound =
        std::isfinite(pitch) && pitch > 0.0f ? pitchedChunk(name, path, pitch) : chunk(name, path);
    if (!sound) {
        return;
    }
    // Channel -1 asks for any free one; when all are busy the effect is dropped.
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        logDebug("no free channel for %s", name.c_str());
        return;
    }
    // Overwrites the id of the effect that used this channel before, so stopping that older id
    // cannot cut off the new sound.
    channelOwner_[channel] = id;
    Mix_Volume(channel, mixerVolume(gain));
    // Full volume on both sides at pan 0, which also removes the panning of an earlier effect.
    const auto side = [](float level) {
        return static_cast<Uint8>(std::lround(std::clamp(level, 0.0f, 1.0f) * 255));
    };
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255.
    Mix_SetPanning(channel, side(1.0f - pan), side(1.0f + pan));
}

// Id 0 marks a channel without an owner, so it is turned away before the search. An effect that
// ended by itself keeps its entry until the channel is reused; halting that idle channel has no
// effect.
void AudioBackendSdl::stopEffect(unsigned id) {
    if (!open_ || id == 0) {
        return;
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelOwner_[channel] == id) {
            channelOwner_[channel] = 0;
            Mix_HaltChannel(channel);
        }
    }
}

void AudioBackendSdl::pauseAllEffects() {
    if (open_) {
        Mix_Pause(-1);
    }
}

void AudioBackendSdl::resumeAllEffects() {
    if (open_) {
        Mix_Resume(-1);
    }
}

void AudioBackendSdl::stopAllEffects() {
    if (open_) {
        Mix_HaltChannel(-1);
        std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
    }
}

// Clearing open_ first makes a second call return at once, as when the destructor runs after an
// explicit end(). Playback is halted before chunks and music are freed, and all of them are freed
// before the mixer closes.
void AudioBackendSdl::end() {
    if (!open_) {
        return;
    }
    open_ = false;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [key, sound] : pitched_) {
        if (sound) {
            Mix_FreeChunk(sound);
        }
    }
    pitched_.clear();
    for (auto& [path, sound] : chunks_) {
        if (sound) {
            Mix_FreeChunk(sound);
        }
    }
    chunks_.clear();
    if (music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

} // namespace engine
