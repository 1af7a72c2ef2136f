#pragma once
// The instruments of the game's sounds and music. Each renders one note as a mono signal that starts
// at the strike and runs until the note has died away; the caller places it in time and space.
#include <cstdint>
#include <vector>

namespace assetgen::audio {

enum class Instrument {
    Marimba,   // wooden bars with a soft mallet: the game's signature melodic voice
    Pluck,     // plucked string (Karplus-Strong): arpeggios and counter-lines
    Glock,     // small metal bars: sparkles and bright melody doubling
    Bell,      // soft FM bell: chimes
    Bass,      // round synth bass, a few harmonics only
    Pad,       // warm filtered-saw pad with a slow swell
    Flute,     // soft breathy lead with a delayed vibrato
    WoodBlock, // short hollow knock (dice, clicks, ticks)
    Kick,      // soft bass drum
    Snare,     // soft snare, more brush than crack
    Tom,       // soft pitched tom for fills and thumps
    Hat,       // closed hi-hat
    OpenHat,   // open hi-hat
    Shaker,    // shaker grain
    Clap,      // hand clap
};

struct Note {
    double frequency = 440.0; // Hz; drums use it as a tuning hint where it makes sense
    double length = 0.25;     // seconds the note is held (sustaining instruments release after it)
    float velocity = 0.8f;    // 0 … 1: loudness and, for struck instruments, brightness
    double detuneCents = 0.0; // small offsets thicken doubled voices
    std::uint64_t seed = 1;   // noise and phase choices of this note
};

// Renders one note; the result's first sample is the strike.
std::vector<float> renderNote(Instrument instrument, const Note& note);

} // namespace assetgen::audio
