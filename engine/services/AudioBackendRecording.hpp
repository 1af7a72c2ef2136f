#pragma once
#include "engine/services/Audio.hpp"
#include "engine/services/AudioBackend.hpp"

#include <vector>

namespace engine {

// The silent backend: plays nothing, records every call and keeps the music state, so tests and
// headless runs can ask what was played.
class AudioBackendRecording : public AudioBackend {
public:
    void preloadEffect(const std::string& name, const std::string& path) override;
    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;
    void playEffect(unsigned id, const std::string& name, const std::string& path, bool loop, float pitch,
                    float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void end() override;

    // Every call so far, in order.
    const std::vector<AudioCall>& getCalls() const { return calls_; }
    // Forgets the recorded calls (the music state stays).
    void clear() { calls_.clear(); }

private:
    AudioCall& add(AudioOp op, const std::string& file = {}, bool loop = false, unsigned id = 0);

    enum class MusicState { Stopped, Playing, Paused };
    std::vector<AudioCall> calls_;
    MusicState music_ = MusicState::Stopped;
};

} // namespace engine
