#pragma once
// The music engine: a score of notes placed in beats, written with a few helpers (melodies in a short
// text notation, chords, drum patterns), and rendered to stereo with a shared room and echo.
//
// Melody notation: blank-separated tokens NOTE:BEATS, NOTE being a pitch such as C4, F#5 or Bb3
// (C4 = MIDI 60) or "r" for a rest; BEATS is a decimal length. "E5:1 G5:0.5 r:0.5 C6:2".
// Chord notation: a root (C, F#, Bb ...) and a quality: "" major, "m" minor, "7", "maj7", "m7",
// "sus2", "sus4", "add9", "6"; an optional "/X" bass note. "Am7", "F/C", "Gsus4".
#include "Buffer.hpp"
#include "Instruments.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::audio {

// A chord as MIDI pitches: the root in the octave starting at C4 and the intervals above it.
struct Chord {
    int root = 60;
    int bass = 60; // the bass note's pitch class in the same octave (the root unless "/X" is given)
    std::vector<int> intervals;
};

// Parses chord notation; an unknown symbol throws std::invalid_argument (a composing mistake).
Chord parseChord(const std::string& symbol);
// Parses a pitch such as "F#5" to a MIDI note number; throws std::invalid_argument when malformed.
int parsePitch(const std::string& pitch);

// How a track sits in the mix.
struct Voice {
    Instrument instrument = Instrument::Marimba;
    float gain = 1.0f;
    float pan = 0.0f;
    float reverb = 0.15f; // send to the shared room
    float echo = 0.0f;    // send to the shared echo (three eighths, ping-pong)
    double detuneCents = 0.0;
};

class Score {
public:
    // An empty score at a tempo (beats per minute); the seed fixes every random choice of its notes.
    Score(double bpm, std::uint64_t seed);

    // Seconds per beat.
    double beatSeconds() const { return 60.0 / bpm_; }
    // Semitones added to every pitched note written from now on (drums keep theirs): a tune is
    // written once in C and played in its own key.
    void setTranspose(int semitones) { transpose_ = semitones; }
    // The current transposition.
    int transpose() const { return transpose_; }

    // One note at a beat, a MIDI pitch and a length in beats.
    void note(const Voice& voice, double beat, double midi, double beats, float velocity);
    // A melody in the text notation starting at a beat; returns the beat after its last token.
    double melody(const Voice& voice, double beat, const std::string& notes, float velocity);
    // A chord held for `beats`, voiced from the octave of `octave` (4 = around middle C).
    void chord(const Voice& voice, double beat, const Chord& chord, double beats, int octave, float velocity);
    // Broken chord: the chord's notes in turn (pattern of indices into root, intervals...; an index
    // past the chord climbs an octave) every `step` beats for `beats` beats.
    void arpeggio(const Voice& voice, double beat, const Chord& chord, double beats, double step, int octave,
                  const std::vector<int>& pattern, float velocity);
    // A drum line: one character per step of `step` beats; 'x' full hit, 'o' softer, '.' rest. The
    // line repeats until `beats` beats are filled.
    void drums(const Voice& voice, double beat, double beats, double step, const std::string& line,
               float velocity, double midi = 60.0);

    // Renders the whole score. A loop of `beats` beats comes out exactly that long, with every tail
    // (notes, room, echo) carried round to the start, so that it repeats without a seam; otherwise the
    // output runs `beats` beats plus `tailSeconds` for the last notes to die away.
    Buffer render(double beats, bool loop, double tailSeconds) const;

private:
    struct Event {
        Voice voice;
        double beat;
        Note note;
    };

    double bpm_;
    std::uint64_t seed_;
    std::uint64_t counter_ = 0;
    int transpose_ = 0;
    std::vector<Event> events_;
};

} // namespace assetgen::audio
