/*
 * Passes the game's sound calls to the one current backend, turning file names into full paths and
 * bringing volume, gain and pan into range first. The backend lives in a function-local static;
 * any call that needs one before init() creates the recording backend. Effect ids and the music
 * volume are kept here, so they outlast a change of backend.
 */
#include "engine/services/Audio.hpp"

#include "engine/base/Diagnostics.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/services/AudioBackendRecording.hpp"
#include "engine/services/AudioBackendSdl.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

// recorder points into backend and does not own it. The two must change together, since a null
// recorder is what marks a real device as being in use.
struct State {
    std::unique_ptr<AudioBackend> backend;
    AudioBackendRecording* recorder = nullptr; // the backend, when it is the silent one
    float musicVolume = 1.0f;
    unsigned nextId = 1;
};

State& state() {
    static State s;
    return s;
}

// The raw pointer is taken before the move, which leaves the local one empty.
void useRecorder() {
    auto recorder = std::make_unique<AudioBackendRecording>();
    state().recorder = recorder.get();
    state().backend = std::move(recorder);
}

AudioBackend& backend() {
    if (!state().backend) {
        useRecorder();
    }
    return *state().backend;
}

// The full path of a sound file; "" (noted once as missing) when there is none.
std::string resolve(const std::string& name) {
    std::string path = FileSystem::fullPath(name);
    if (path.empty()) {
        Diagnostics::noteMissing(MissingKind::Sound, name);
    }
    return path;
}

// NaN and infinities become 0; std::clamp alone would let NaN through to the backend.
float clamp01(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

} // namespace

// The old backend is ended and destroyed before a new device is opened. The stored music volume is
// handed to a new SDL backend, while a new recorder starts with an empty record.
void Audio::init(AudioDevice device) {
    if (state().backend) {
        state().backend->end();
    }
    state().backend.reset();
    state().recorder = nullptr;
    if (device == AudioDevice::Auto) {
        std::string reason;
        if (auto sdl = AudioBackendSdl::open(reason)) {
            sdl->setMusicVolume(state().musicVolume);
            state().backend = std::move(sdl);
            return;
        }
        logWarning("no audio device (%s); sounds are silent", reason.c_str());
    }
    useRecorder();
}

// Without a backend so far, this creates the recorder, which then holds an End entry.
void Audio::end() {
    backend().end();
    // The silent backend stays, keeping its record; a device is released and replaced by it.
    if (!state().recorder) {
        useRecorder();
    }
}

bool Audio::isSilent() {
    backend();
    return state().recorder != nullptr;
}

void Audio::preloadEffect(std::string_view file) {
    const std::string name(file);
    backend().preloadEffect(name, resolve(name));
}

void Audio::playMusic(std::string_view file, bool loop) {
    const std::string name(file);
    backend().playMusic(name, resolve(name), loop);
}

void Audio::pauseMusic() {
    backend().pauseMusic();
}

void Audio::resumeMusic() {
    backend().resumeMusic();
}

void Audio::stopMusic() {
    backend().stopMusic();
}

void Audio::setMusicVolume(float volume) {
    state().musicVolume = clamp01(volume);
    backend().setMusicVolume(state().musicVolume);
}

float Audio::getMusicVolume() {
    return state().musicVolume;
}

bool Audio::isMusicPlaying() {
    return backend().isMusicPlaying();
}

unsigned Audio::playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) {
    unsigned id = state().nextId++;
    // When the counter reaches 4294967295, this call returns 1 and the next one 2.
    if (id == 0 || id == 0xFFFFFFFFu) { // the game uses 4294967295 for "sound off"
        id = 1;
        state().nextId = 2;
    }
    const std::string name(file);
    // A pan that is not finite becomes the centre. Pitch goes through unchecked, so each backend
    // has to cope with odd values itself.
    backend().playEffect(id, name, resolve(name), loop, pitch,
                         std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f, clamp01(gain));
    return id;
}

void Audio::stopEffect(unsigned id) {
    backend().stopEffect(id);
}

void Audio::pauseAllEffects() {
    backend().pauseAllEffects();
}

void Audio::resumeAllEffects() {
    backend().resumeAllEffects();
}

void Audio::stopAllEffects() {
    backend().stopAllEffects();
}

// The reference leads into the current recorder's own list, so it must not be kept across init().
const std::vector<AudioCall>& Audio::recordedCalls() {
    static const std::vector<AudioCall> none;
    backend();
    return state().recorder ? state().recorder->getCalls() : none;
}

void Audio::clearRecordedCalls() {
    if (state().recorder) {
        state().recorder->clear();
    }
}

} // namespace engine
