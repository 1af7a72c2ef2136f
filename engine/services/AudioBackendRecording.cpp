/*
 * Appends an entry to a list for each command and keeps a small playing, paused or stopped state
 * for the music. Effects have no such state: their calls are only recorded. Asking whether music
 * plays reads the state and leaves no entry.
 */
#include "engine/services/AudioBackendRecording.hpp"

namespace engine {

// Returns the new entry so that callers can fill in the fields it takes no argument for. They must
// do so at once, as the next add() may move or erase entries.
AudioCall& AudioBackendRecording::add(AudioOp op, const std::string& file, bool loop, unsigned id) {
    // The record serves tests, which look at recent calls; a long headless run must not grow without
    // end, so the older half goes once the record is full.
    constexpr size_t kRecordLimit = 20000;
    // With 20000 entries the oldest 10000 go, leaving 10001 once the new one is in.
    if (calls_.size() >= kRecordLimit) {
        calls_.erase(calls_.begin(), calls_.begin() + kRecordLimit / 2);
    }
    AudioCall& call = calls_.emplace_back();
    call.op = op;
    call.file = file;
    call.loop = loop;
    call.id = id;
    return call;
}

void AudioBackendRecording::preloadEffect(const std::string& name, const std::string&) {
    add(AudioOp::PreloadEffect, name);
}

void AudioBackendRecording::playMusic(const std::string& name, const std::string& path, bool loop) {
    add(AudioOp::PlayMusic, name, loop);
    // A missing file starts nothing, as on a real device.
    music_ = path.empty() ? MusicState::Stopped : MusicState::Playing;
}

void AudioBackendRecording::pauseMusic() {
    add(AudioOp::PauseMusic);
    // Only playing music can become paused, so a pause after a stop changes nothing and a later
    // resume does not start the music.
    if (music_ == MusicState::Playing) {
        music_ = MusicState::Paused;
    }
}

void AudioBackendRecording::resumeMusic() {
    add(AudioOp::ResumeMusic);
    if (music_ == MusicState::Paused) {
        music_ = MusicState::Playing;
    }
}

void AudioBackendRecording::stopMusic() {
    add(AudioOp::StopMusic);
    music_ = MusicState::Stopped;
}

void AudioBackendRecording::setMusicVolume(float volume) {
    add(AudioOp::SetMusicVolume).volume = volume;
}

bool AudioBackendRecording::isMusicPlaying() const {
    return music_ == MusicState::Playing;
}

void AudioBackendRecording::playEffect(unsigned id, const std::string& name, const std::string&, bool loop,
                                       float pitch, float pan, float gain) {
    AudioCall& call = add(AudioOp::PlayEffect, name, loop, id);
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
}

void AudioBackendRecording::stopEffect(unsigned id) {
    add(AudioOp::StopEffect, {}, false, id);
}

void AudioBackendRecording::pauseAllEffects() {
    add(AudioOp::PauseAllEffects);
}

void AudioBackendRecording::resumeAllEffects() {
    add(AudioOp::ResumeAllEffects);
}

void AudioBackendRecording::stopAllEffects() {
    add(AudioOp::StopAllEffects);
}

// The record is kept, with End as its latest entry.
void AudioBackendRecording::end() {
    add(AudioOp::End);
    music_ = MusicState::Stopped;
}

} // namespace engine
