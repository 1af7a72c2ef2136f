#pragma once
#include "engine/services/AudioBackend.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// The SDL_mixer backend: 16-bit stereo output, 32 effect channels, effects cached by file (and by
// file and pitch for resampled copies). Effect ids map to the channel that plays them; a channel
// reused by a later effect no longer answers to the old id.
class AudioBackendSdl : public AudioBackend {
public:
    // Opens the default output device; nullptr (and the reason) when there is none.
    static std::unique_ptr<AudioBackendSdl> open(std::string& reason);
    ~AudioBackendSdl() override;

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

private:
    AudioBackendSdl() = default;
    Mix_Chunk* chunk(const std::string& name, const std::string& path);
    Mix_Chunk* pitchedChunk(const std::string& name, const std::string& path, float pitch);

    bool open_ = false;
    bool ownsSubsystem_ = false;
    int channels_ = 2;
    std::map<std::string, Mix_Chunk*> chunks_;                  // by path; nullptr = undecodable
    std::map<std::pair<std::string, int>, Mix_Chunk*> pitched_; // by path and pitch in thousandths
    std::vector<unsigned> channelOwner_;                        // effect id per channel
    _Mix_Music* music_ = nullptr;
    std::string musicPath_;
};

// Resamples interleaved 16-bit frames by linear interpolation so that they play `pitch` times
// faster: about frames / pitch frames come out.
std::vector<int16_t> resampleInterleaved(const int16_t* samples, size_t frames, int channels, float pitch);

} // namespace engine
