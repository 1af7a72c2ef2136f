#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the game asked of the audio service; the silent backend keeps one entry per call.
enum class AudioOp {
    PreloadEffect,
    PlayMusic,
    PauseMusic,
    ResumeMusic,
    StopMusic,
    SetMusicVolume,
    PlayEffect,
    StopEffect,
    PauseAllEffects,
    ResumeAllEffects,
    StopAllEffects,
    End,
};

// One recorded call. file is the name as the game passed it; id is the effect id (PlayEffect,
// StopEffect); volume is the music volume (SetMusicVolume).
struct AudioCall {
    AudioOp op = AudioOp::End;
    std::string file;
    bool loop = false;
    unsigned id = 0;
    float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
    float volume = 0.0f;
    bool operator==(const AudioCall&) const = default;
};

// Which backend init() uses.
enum class AudioDevice {
    Auto,   // SDL_mixer on the default output device; the silent backend when there is none
    Silent, // the silent recording backend (headless mode, tests)
};

// Background music and sound effects. Two backends behind one interface: SDL_mixer, and a silent
// one that records every call so tests can ask what was played. Until init() is called the silent
// one is in use. Files are found through FileSystem::fullPath; a missing or undecodable file is noted
// once in Diagnostics (kind Sound) and the call returns as usual.
//
// Effect pitch: on SDL_mixer a pitch other than 1 plays a resampled copy of the effect (kept per file
// and pitch, pitch clamped to 0.25..4), so it changes speed and tone together.
//
// Main thread only.
class Audio {
public:
    // Chooses the backend, ending the current one first.
    static void init(AudioDevice device);
    // Stops everything and releases the device; the silent backend takes over.
    static void end();
    // True while the silent recording backend is in use.
    static bool isSilent();

    // Loads an effect ahead of its first play.
    static void preloadEffect(std::string_view file);
    // Stops the current music and starts this file, looping or once.
    static void playMusic(std::string_view file, bool loop = true);
    // Pauses the music where it is.
    static void pauseMusic();
    // Resumes paused music.
    static void resumeMusic();
    // Stops the music (it stays loaded).
    static void stopMusic();
    // Sets the music volume, clamped to 0..1.
    static void setMusicVolume(float volume);
    // The music volume, 0..1 (1 at start).
    static float getMusicVolume();
    // True while music is playing and not paused.
    static bool isMusicPlaying();

    // Plays an effect once or looping; pitch 1 is unchanged, pan -1 (left) to 1 (right), gain 0..1.
    // Returns the effect's id, never 0 and never 4294967295, also when the file is missing.
    static unsigned playEffect(std::string_view file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                               float gain = 1.0f);
    // Stops the effect with this id if it is still playing; unknown ids are ignored.
    static void stopEffect(unsigned id);
    // Pauses every playing effect.
    static void pauseAllEffects();
    // Resumes every paused effect.
    static void resumeAllEffects();
    // Stops every effect.
    static void stopAllEffects();

    // Every call received by the silent backend since it took over or was cleared; empty on SDL_mixer.
    static const std::vector<AudioCall>& recordedCalls();
    // Forgets the recorded calls.
    static void clearRecordedCalls();
};

} // namespace engine
