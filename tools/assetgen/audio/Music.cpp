#include "Music.hpp"

#include "Score.hpp"

#include <sstream>
#include <stdexcept>

namespace assetgen::audio {

namespace {

// One section of a theme: its chords (one symbol per bar, or two separated by a blank for two per
// bar), its melody (notation of Score::melody, written in C), the melody's voice and the energy of
// the accompaniment: 0 light (pad, arpeggio, shaker), 1 groove (soft kit, walking bass), 2 full
// (busier hats, claps, the melody doubled an octave up on glockenspiel).
struct Section {
    std::vector<std::string> chords;
    std::string melody;
    Instrument lead;
    int energy;
};

struct Theme {
    double bpm;
    int transpose; // semitones from C to the theme's key
    std::uint64_t seed;
    std::vector<int> arpeggio; // chord-tone pattern of the plucked accompaniment
    std::vector<Section> sections;
};

// The mix: where each part sits.
Voice leadVoice(Instrument lead) {
    Voice v{lead, 0.62f, 0.0f, 0.24f, lead == Instrument::Flute ? 0.22f : 0.12f};
    if (lead == Instrument::Flute) {
        v.gain = 0.5f;
    }
    return v;
}
const Voice kGlockDouble{Instrument::Glock, 0.2f, 0.25f, 0.3f, 0.25f};
const Voice kArp{Instrument::Pluck, 0.26f, -0.35f, 0.22f, 0.0f};
const Voice kPadLeft{Instrument::Pad, 0.1f, -0.6f, 0.4f, 0.0f, -7.0};
const Voice kPadRight{Instrument::Pad, 0.1f, 0.6f, 0.4f, 0.0f, 7.0};
const Voice kBass{Instrument::Bass, 0.45f, 0.0f, 0.0f, 0.0f};
const Voice kKick{Instrument::Kick, 0.62f, 0.0f, 0.05f, 0.0f};
const Voice kSnare{Instrument::Snare, 0.3f, 0.1f, 0.2f, 0.0f};
const Voice kClap{Instrument::Clap, 0.18f, -0.1f, 0.25f, 0.0f};
const Voice kHat{Instrument::Hat, 0.3f, 0.3f, 0.08f, 0.0f};
const Voice kOpenHat{Instrument::OpenHat, 0.12f, 0.3f, 0.15f, 0.0f};
const Voice kShaker{Instrument::Shaker, 0.2f, -0.3f, 0.12f, 0.0f};
const Voice kTom{Instrument::Tom, 0.3f, 0.2f, 0.15f, 0.0f};

std::vector<std::string> split(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string t; in >> t;) {
        out.push_back(t);
    }
    return out;
}

// A pitch class (given as any MIDI note) placed in the bass register E2..D#3, after transposition.
int bassRegister(const Score& score, int midi) {
    int note = midi + score.transpose();
    while (note >= 52) {
        note -= 12;
    }
    while (note < 40) {
        note += 12;
    }
    return note - score.transpose();
}

// Bass under one chord lasting `beats` from `beat`: long notes when light, a bouncing root-fifth-
// octave figure when grooving.
void bassFor(Score& score, double beat, const Chord& chord, double beats, int energy) {
    // The bass sits between E2 and D#3 (82 to 156 Hz) whatever the key: deep enough to carry the
    // harmony, high enough for a phone's speaker.
    const int low = bassRegister(score, chord.bass);
    const int fifth = bassRegister(score, chord.root) + 7;
    if (energy == 0) {
        score.note(kBass, beat, low, beats * 0.95, 0.75f);
        return;
    }
    if (beats <= 2.0) {
        score.note(kBass, beat, low, 0.9, 0.85f);
        score.note(kBass, beat + 1.0, fifth, 0.45, 0.6f);
        score.note(kBass, beat + 1.5, low + 12, 0.45, 0.55f);
        return;
    }
    score.note(kBass, beat, low, 1.4, 0.9f);
    score.note(kBass, beat + 1.5, low, 0.45, 0.6f);
    score.note(kBass, beat + 2.0, fifth, 0.9, 0.75f);
    score.note(kBass, beat + 3.0, low + 12, 0.45, 0.65f);
    score.note(kBass, beat + 3.5, fifth, 0.45, 0.55f);
}

// The kit for one bar. The last bar of a section ends in a fill that leads into the next section (and,
// at the end of the loop, back into the first).
void drumsFor(Score& score, double beat, int energy, bool fill) {
    if (energy == 0) {
        score.drums(kShaker, beat, 4.0, 0.5, "xo", 0.8f);
        score.drums(kKick, beat, 4.0, 1.0, "x...", 0.55f);
    } else {
        score.drums(kKick, beat, 4.0, 0.5, energy == 2 ? "x...x.o." : "x...x...", 0.85f);
        score.drums(kSnare, beat, 4.0, 1.0, ".x.x", 0.8f);
        if (energy == 2) {
            score.drums(kClap, beat, 4.0, 1.0, ".x.x", 0.8f);
            score.drums(kHat, beat, 4.0, 0.25, "xooxoxoo", 0.75f);
        } else {
            score.drums(kHat, beat, 4.0, 0.5, "xo", 0.8f);
        }
        score.drums(kShaker, beat, 4.0, 0.25, ".o.o", 0.5f);
    }
    if (fill) {
        // Three toms falling over the last beat, the open hat marking the turn.
        score.note(kTom, beat + 3.0, 57, 0.25, 0.6f);
        score.note(kTom, beat + 3.25, 53, 0.25, 0.65f);
        score.note(kTom, beat + 3.5, 50, 0.25, 0.75f);
        score.note(kTom, beat + 3.75, 45, 0.25, 0.8f);
        score.note(kOpenHat, beat + 3.5, 60, 0.5, 0.7f);
    }
}

// Writes a theme into a score and returns its length in beats.
double arrange(Score& score, const Theme& theme) {
    score.setTranspose(theme.transpose);
    double beat = 0.0;
    for (const Section& section : theme.sections) {
        const double start = beat;
        for (std::size_t bar = 0; bar < section.chords.size(); ++bar) {
            const std::vector<std::string> symbols = split(section.chords[bar]);
            const double each = 4.0 / static_cast<double>(symbols.size());
            for (std::size_t k = 0; k < symbols.size(); ++k) {
                const Chord chord = parseChord(symbols[k]);
                const double at = beat + each * static_cast<double>(k);
                score.chord(kPadLeft, at, chord, each, 4, 0.5f);
                score.chord(kPadRight, at, chord, each, 4, 0.5f);
                score.arpeggio(kArp, at, chord, each, section.energy == 2 ? 0.25 : 0.5, 4, theme.arpeggio,
                               section.energy == 0 ? 0.6f : 0.7f);
                bassFor(score, at, chord, each, section.energy);
            }
            drumsFor(score, beat, section.energy, bar + 1 == section.chords.size());
            beat += 4.0;
        }
        if (score.melody(leadVoice(section.lead), start, section.melody, 0.85f) != beat) {
            throw std::logic_error("a melody does not fill its section");
        }
        if (section.energy == 2) {
            score.setTranspose(theme.transpose + 12);
            score.melody(kGlockDouble, start, section.melody, 0.7f);
            score.setTranspose(theme.transpose);
        }
    }
    return beat;
}

Buffer renderTheme(const Theme& theme) {
    Score score(theme.bpm, theme.seed);
    const double beats = arrange(score, theme);
    return score.render(beats, true, 0.0);
}

// ---- The themes. Melodies are written in C major; each theme's transposition sets its key. ----

// Main menu, first theme: C major → D major, 112 BPM. A sunny marimba tune, a lyrical flute bridge.
const std::string kMenu1A = "E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 A5:0.5 G5:0.5 E5:1 C5:1 r:1 "
                            "F5:0.5 A5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 D5:0.5 E5:0.5 F5:1 G5:2 "
                            "E5:0.5 G5:0.5 C6:1 D6:0.5 C6:0.5 B5:1 C6:0.5 B5:0.5 A5:1 E5:1 r:1 "
                            "F5:0.5 E5:0.5 F5:0.5 A5:0.5 G5:0.5 F5:0.5 D5:1 C5:3 r:1";
const std::string kMenu1B =
    "A5:1.5 G5:0.5 F5:1 C6:1 B5:1.5 A5:0.5 G5:2 G5:1 E5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 "
    "A5:3 r:1 F5:0.5 G5:0.5 A5:1 C6:1 A5:1 B5:0.5 C6:0.5 D6:1 B5:1 G5:1 "
    "A5:1 F5:1 D5:1 F5:0.5 A5:0.5 G5:2 F5:1 D5:1";
const std::string kMenu1End = "E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 A5:0.5 G5:0.5 E5:1 C5:1 r:1 "
                              "F5:0.5 A5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 D5:0.5 E5:0.5 F5:1 G5:2 "
                              "E5:0.5 G5:0.5 C6:1 D6:0.5 C6:0.5 B5:1 C6:0.5 B5:0.5 A5:1 E5:1 r:1 "
                              "F5:0.5 E5:0.5 F5:0.5 A5:0.5 C6:1 B5:1 B5:0.5 A5:0.5 G5:1 D5:0.5 E5:0.5 G5:1";

Theme menu1() {
    const std::vector<std::string> a = {"C", "Am", "F", "G", "C", "Am", "F G", "C"};
    const std::vector<std::string> b = {"F", "G", "Em", "Am", "F", "G", "Dm7", "G7"};
    const std::vector<std::string> end = {"C", "Am", "F", "G", "C", "Am", "F", "G"};
    return {112.0,
            2,
            101,
            {0, 1, 2, 3, 2, 1},
            {{a, kMenu1A, Instrument::Marimba, 0},
             {b, kMenu1B, Instrument::Flute, 1},
             {a, kMenu1A, Instrument::Marimba, 2},
             {end, kMenu1End, Instrument::Pluck, 1}}};
}

// Main menu, second theme: C major → F major, 104 BPM. Calm, over a descending bass line.
const std::string kMenu2A =
    "G5:1.5 E5:0.5 C5:1 E5:1 D5:1.5 B4:0.5 G4:1 D5:1 C5:1.5 A4:0.5 E5:1 A5:1 G5:3 r:1 "
    "A5:1.5 G5:0.5 F5:1 A5:1 G5:1.5 E5:0.5 C5:1 G5:1 F5:1 E5:1 D5:1 C5:1 D5:3 r:1";
const std::string kMenu2B =
    "C6:1 A5:1 F5:0.5 G5:0.5 A5:1 B5:1 G5:1 D5:0.5 E5:0.5 G5:1 B5:1.5 A5:0.5 G5:1 E5:1 "
    "A5:1 C6:1 E6:2 D6:1.5 C6:0.5 A5:1 F5:1 E5:1 G5:1 B5:1 E6:1 "
    "C6:1.5 A5:0.5 F5:1 A5:1 G5:1 B5:1 D6:1 B5:0.5 A5:0.5";

Theme menu2() {
    const std::vector<std::string> a = {"C", "G/B", "Am", "Em/G", "F", "C/E", "Dm7", "G"};
    const std::vector<std::string> b = {"F", "G", "Em", "Am", "Dm", "Em", "F", "G"};
    return {104.0,
            5 - 12,
            202,
            {0, 2, 1, 3, 2, 1, 0, 2},
            {{a, kMenu2A, Instrument::Flute, 0},
             {b, kMenu2B, Instrument::Marimba, 1},
             {a, kMenu2A, Instrument::Marimba, 1},
             {b, kMenu2B, Instrument::Flute, 2}}};
}

// Board, first theme: C major → G major, 120 BPM. Bouncy and syncopated.
const std::string kGame1A = "C5:0.5 E5:0.5 G5:0.5 E5:0.5 C6:1 G5:1 A5:0.5 G5:0.5 F5:0.5 A5:0.5 C6:1.5 r:0.5 "
                            "G5:0.5 E5:0.5 G5:0.5 C6:0.5 E6:1 D6:0.5 C6:0.5 D6:1.5 B5:0.5 G5:2 "
                            "A5:0.5 C6:0.5 E6:0.5 C6:0.5 A5:1 E5:1 F5:0.5 A5:0.5 C6:0.5 A5:0.5 F5:1 C6:1 "
                            "B5:0.5 A5:0.5 G5:0.5 F5:0.5 D5:1 B4:1 C5:2 r:1 G4:1";
const std::string kGame1B = "E5:1 A5:1 C6:1.5 B5:0.5 A5:1 F5:1 C5:2 E5:1 G5:1 C6:1.5 D6:0.5 B5:3 r:1 "
                            "C6:1 B5:0.5 A5:0.5 E5:1 A5:1 A5:1 G5:0.5 F5:0.5 C5:1 F5:1 "
                            "F#5:1 A5:1 C6:1 A5:1 B5:1 A5:0.5 G5:0.5 F5:1 D5:1";

Theme game1() {
    const std::vector<std::string> a = {"C", "F", "C", "G", "Am", "F", "G", "C"};
    const std::vector<std::string> b = {"Am", "F", "C", "G", "Am", "F", "D7", "G"};
    return {120.0,
            7 - 12,
            303,
            {0, 1, 2, 1},
            {{a, kGame1A, Instrument::Marimba, 1},
             {b, kGame1B, Instrument::Pluck, 1},
             {a, kGame1A, Instrument::Marimba, 2},
             {b, kGame1B, Instrument::Flute, 0}}};
}

// Board, second theme: C major → D major, 124 BPM. Driving eighths, a soaring bridge.
const std::string kGame2A =
    "E5:0.5 E5:0.5 G5:0.5 E5:0.5 D5:0.5 C5:0.5 D5:1 D5:0.5 D5:0.5 G5:0.5 D5:0.5 B4:0.5 G4:0.5 B4:1 "
    "C5:0.5 E5:0.5 A5:0.5 G5:0.5 E5:0.5 C5:0.5 E5:1 F5:0.5 A5:0.5 C6:1 A5:1 r:1 "
    "G5:0.5 G5:0.5 C6:0.5 G5:0.5 E5:0.5 C5:0.5 E5:1 D5:0.5 G5:0.5 B5:0.5 D6:0.5 B5:1 G5:1 "
    "A5:0.5 C6:0.5 A5:0.5 F5:0.5 G5:1 A5:1 B5:1 D6:1 B5:1 G5:0.5 F5:0.5";
const std::string kGame2B =
    "C6:2 A5:1 C6:1 E6:2 D6:1 C6:1 D6:1.5 B5:0.5 G5:2 A5:1 B5:1 C6:1 E6:1 "
    "F6:2 E6:1 C6:1 E6:1.5 D6:0.5 C6:1 G5:1 A5:1 C6:1 F6:1 D6:1 D6:2 B5:1 G5:0.5 F5:0.5";

Theme game2() {
    const std::vector<std::string> a = {"C", "G", "Am", "F", "C", "G", "F", "G"};
    const std::vector<std::string> b = {"F", "C", "G", "Am", "F", "C", "Dm", "G"};
    return {124.0,
            2,
            404,
            {0, 2, 1, 2, 3, 2, 1, 2},
            {{a, kGame2A, Instrument::Pluck, 1},
             {b, kGame2B, Instrument::Flute, 2},
             {a, kGame2A, Instrument::Marimba, 2},
             {b, kGame2B, Instrument::Marimba, 1}}};
}

// Board, third theme: C major → B-flat major, 116 BPM. Playful leaps, a gentler middle.
const std::string kGame3A =
    "C5:0.5 G5:0.5 E5:0.5 G5:0.5 C6:0.5 G5:0.5 E5:1 F5:0.5 A5:0.5 D6:0.5 A5:0.5 F5:1 D5:1 "
    "G5:0.5 B5:0.5 D6:0.5 B5:0.5 G5:0.5 F5:0.5 D5:1 E5:1 C5:1 G4:1 r:1 "
    "A5:0.5 C6:0.5 F6:0.5 C6:0.5 A5:1 F5:1 G5:0.5 B5:0.5 E6:0.5 B5:0.5 G5:1 E5:1 "
    "F5:0.5 E5:0.5 D5:0.5 E5:0.5 F5:0.5 A5:0.5 C6:1 B5:1.5 A5:0.5 G5:1 D5:1";
const std::string kGame3B =
    "E5:1.5 A5:0.5 C6:2 B5:1.5 G5:0.5 E5:2 F5:1 A5:1 C6:1 D6:1 E6:3 r:1 "
    "C6:1.5 B5:0.5 A5:1 E5:1 G5:1.5 A5:0.5 B5:1 G5:1 A5:1 F5:1 C6:1 A5:1 B5:1 G5:1 F5:1 D5:1";

Theme game3() {
    const std::vector<std::string> a = {"C", "Dm", "G", "C", "F", "Em", "Dm", "G"};
    const std::vector<std::string> b = {"Am", "Em", "F", "C", "Am", "Em", "Dm7", "G"};
    return {116.0,
            -2,
            505,
            {0, 1, 2, 3},
            {{a, kGame3A, Instrument::Marimba, 1},
             {b, kGame3B, Instrument::Glock, 0},
             {a, kGame3A, Instrument::Pluck, 2},
             {b, kGame3B, Instrument::Flute, 1}}};
}

// ---- Jingles: played once, with room to ring out. ----

// A won minigame: a bright climbing fanfare landing on a shining chord (about 4 s).
Buffer winJingle() {
    Score score(126.0, 606);
    score.setTranspose(2);
    const Voice lead{Instrument::Marimba, 0.6f, 0.0f, 0.25f, 0.1f};
    const Voice bright{Instrument::Glock, 0.3f, 0.3f, 0.3f, 0.2f};
    const std::string tune = "G4:0.5 C5:0.5 E5:0.5 G5:0.5 C6:1 G5:0.5 C6:0.5 E6:3";
    score.melody(lead, 0.0, tune, 0.9f);
    score.melody(bright, 0.0, tune, 0.7f);
    score.arpeggio(kArp, 0.0, parseChord("C"), 2.0, 0.25, 4, {0, 1, 2, 3}, 0.7f);
    score.arpeggio(kArp, 2.0, parseChord("G"), 1.0, 0.25, 4, {0, 1, 2, 3}, 0.7f);
    score.chord(kPadLeft, 3.0, parseChord("C"), 3.0, 4, 0.6f);
    score.chord(kPadRight, 3.0, parseChord("C"), 3.0, 4, 0.6f);
    score.chord(bright, 3.0, parseChord("C"), 2.0, 6, 0.5f);
    score.note(kBass, 0.0, 48, 1.9, 0.8f);
    score.note(kBass, 2.0, 43, 0.9, 0.8f);
    score.note(kBass, 3.0, 48, 3.0, 0.9f);
    score.drums(kSnare, 2.0, 1.0, 0.25, "oooo", 0.7f);
    score.note(kKick, 3.0, 60, 1.0, 1.0f);
    score.note(kOpenHat, 3.0, 60, 1.0, 0.9f);
    score.note(kClap, 3.0, 60, 1.0, 0.9f);
    return score.render(6.0, false, 1.2);
}

// A lost minigame: a gentle falling phrase that still ends on a warm major chord (about 4 s).
Buffer loseJingle() {
    Score score(100.0, 707);
    score.setTranspose(-3);
    const Voice lead{Instrument::Flute, 0.5f, 0.0f, 0.3f, 0.15f};
    score.melody(lead, 0.0, "G5:0.75 E5:0.75 D5:0.75 C5:0.75 D5:1 B4:1 C5:2", 0.75f);
    score.chord(kPadLeft, 0.0, parseChord("C"), 3.0, 4, 0.5f);
    score.chord(kPadRight, 0.0, parseChord("C"), 3.0, 4, 0.5f);
    score.chord(kPadLeft, 3.0, parseChord("G/B"), 2.0, 4, 0.5f);
    score.chord(kPadRight, 3.0, parseChord("G/B"), 2.0, 4, 0.5f);
    score.chord(kPadLeft, 5.0, parseChord("C"), 2.0, 4, 0.5f);
    score.chord(kPadRight, 5.0, parseChord("C"), 2.0, 4, 0.5f);
    const Voice soft{Instrument::Marimba, 0.35f, -0.2f, 0.3f, 0.0f};
    score.arpeggio(soft, 5.0, parseChord("C"), 1.0, 0.25, 4, {0, 1, 2, 3}, 0.5f);
    score.note(kBass, 0.0, 48, 2.9, 0.6f);
    score.note(kBass, 3.0, 47, 1.9, 0.6f);
    score.note(kBass, 5.0, 48, 2.0, 0.6f);
    return score.render(7.0, false, 1.0);
}

// The podium: a festive eight-bar march with a big ending (about 17 s).
Buffer gameOver() {
    Score score(120.0, 808);
    score.setTranspose(0);
    const std::vector<std::string> chords = {"C", "F", "G", "C", "Am", "F", "G", "C"};
    const std::string tune = "G4:0.5 C5:0.5 E5:0.5 G5:0.5 C6:1 G5:1 A5:0.5 C6:0.5 F6:1 C6:0.5 A5:0.5 F5:1 "
                             "G5:0.5 B5:0.5 D6:1 B5:0.5 G5:0.5 D6:1 E6:1.5 D6:0.5 C6:2 "
                             "C6:0.5 B5:0.5 A5:0.5 C6:0.5 E6:1 C6:1 F6:0.5 E6:0.5 D6:0.5 C6:0.5 A5:1 C6:1 "
                             "B5:0.5 C6:0.5 D6:0.5 E6:0.5 F6:1 D6:1 C6:3";
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double at = 4.0 * static_cast<double>(bar);
        const Chord chord = parseChord(chords[bar]);
        const bool last = bar + 1 == chords.size();
        score.chord(kPadLeft, at, chord, last ? 6.0 : 4.0, 4, 0.55f);
        score.chord(kPadRight, at, chord, last ? 6.0 : 4.0, 4, 0.55f);
        if (!last) {
            score.arpeggio(kArp, at, chord, 4.0, 0.25, 4, {0, 1, 2, 3, 2, 1, 2, 3}, 0.7f);
            bassFor(score, at, chord, 4.0, 1);
            drumsFor(score, at, 2, bar == 6);
        }
    }
    score.melody(leadVoice(Instrument::Marimba), 0.0, tune, 0.9f);
    score.setTranspose(12);
    score.melody(kGlockDouble, 0.0, tune, 0.8f);
    score.setTranspose(0);
    // The ending: everyone on the downbeat, the chord ringing, a last sparkle.
    const double end = 28.0;
    score.note(kBass, end, 48, 4.0, 1.0f);
    score.note(kKick, end, 60, 1.0, 1.0f);
    score.note(kClap, end, 60, 1.0, 1.0f);
    score.note(kOpenHat, end, 60, 2.0, 1.0f);
    score.chord(kGlockDouble, end, parseChord("C"), 3.0, 6, 0.8f);
    score.arpeggio(Voice{Instrument::Glock, 0.2f, -0.3f, 0.35f, 0.3f}, end + 1.0, parseChord("C"), 1.0, 0.125,
                   6, {0, 1, 2, 3, 4, 5, 6, 7}, 0.6f);
    return score.render(32.0, false, 1.5);
}

} // namespace

std::vector<Recipe> composeMusic() {
    return {
        {"music_menu1.mp3", [] { return renderTheme(menu1()); }},
        {"music_menu2.mp3", [] { return renderTheme(menu2()); }},
        {"music_game1.mp3", [] { return renderTheme(game1()); }},
        {"music_game2.mp3", [] { return renderTheme(game2()); }},
        {"music_game3.mp3", [] { return renderTheme(game3()); }},
        {"music_win.mp3", winJingle},
        {"music_lose.mp3", loseJingle},
        {"music_gameover.mp3", gameOver},
    };
}

} // namespace assetgen::audio
