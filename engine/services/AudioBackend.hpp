#pragma once
#include <string>

namespace engine {

// The interface behind engine::Audio. name is the file as the game gave it (for diagnostics and the
// record); path is its full path, "" when the file was not found (already noted by Audio).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Loads an effect ahead of its first play.
    virtual void preloadEffect(const std::string& name, const std::string& path) = 0;
    // Stops the current music and starts this file.
    virtual void playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    // Pauses the music.
    virtual void pauseMusic() = 0;
    // Resumes paused music.
    virtual void resumeMusic() = 0;
    // Stops the music, keeping it loaded.
    virtual void stopMusic() = 0;
    // Sets the music volume (already clamped to 0..1).
    virtual void setMusicVolume(float volume) = 0;
    // True while music plays and is not paused.
    virtual bool isMusicPlaying() const = 0;
    // Plays an effect under the id Audio chose.
    virtual void playEffect(unsigned id, const std::string& name, const std::string& path, bool loop,
                            float pitch, float pan, float gain) = 0;
    // Stops the effect with this id, if it still plays.
    virtual void stopEffect(unsigned id) = 0;
    // Pauses every effect.
    virtual void pauseAllEffects() = 0;
    // Resumes every paused effect.
    virtual void resumeAllEffects() = 0;
    // Stops every effect.
    virtual void stopAllEffects() = 0;
    // Stops everything and releases what the backend holds; no call follows.
    virtual void end() = 0;
};

} // namespace engine
