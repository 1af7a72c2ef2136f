#include "Score.hpp"

#include "Envelope.hpp"
#include "Filter.hpp"
#include "Noise.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace assetgen::audio {

namespace {

// Pitch class of a note letter with optional sharps and flats; advances `pos` past it.
int pitchClass(const std::string& s, std::size_t& pos) {
    static const std::map<char, int> letters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                {'G', 7}, {'A', 9}, {'B', 11}};
    if (pos >= s.size() || letters.count(s[pos]) == 0) {
        throw std::invalid_argument("bad note name: " + s);
    }
    int pc = letters.at(s[pos++]);
    while (pos < s.size() && (s[pos] == '#' || s[pos] == 'b')) {
        pc += s[pos++] == '#' ? 1 : -1;
    }
    return pc;
}

// Freeverb-style room: eight damped combs and two all-passes per side, the right side slightly
// longer so that the room is wide.
class Room {
public:
    Room() {
        const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        const int allpasses[] = {556, 441};
        for (int side = 0; side < 2; ++side) {
            for (int len : combs) {
                combs_[side].push_back({std::vector<float>(len + side * 23, 0.0f)});
            }
            for (int len : allpasses) {
                allpasses_[side].push_back({std::vector<float>(len + side * 23, 0.0f)});
            }
        }
    }

    // One input sample in, one stereo output pair out.
    void process(float in, float& outL, float& outR) {
        float* outs[2] = {&outL, &outR};
        for (int side = 0; side < 2; ++side) {
            float sum = 0.0f;
            for (Line& c : combs_[side]) {
                float& cell = c.data[c.pos];
                const float y = cell;
                c.filter = y * 0.65f + c.filter * 0.35f; // damping: highs fade faster than lows
                cell = in + c.filter * 0.8f;
                c.pos = (c.pos + 1) % c.data.size();
                sum += y;
            }
            for (Line& a : allpasses_[side]) {
                float& cell = a.data[a.pos];
                const float buffered = cell;
                cell = sum + buffered * 0.5f;
                sum = buffered - sum;
                a.pos = (a.pos + 1) % a.data.size();
            }
            *outs[side] = sum * 0.06f;
        }
    }

private:
    struct Line {
        std::vector<float> data;
        std::size_t pos = 0;
        float filter = 0.0f;
    };
    std::vector<Line> combs_[2];
    std::vector<Line> allpasses_[2];
};

// Runs a stereo effect over a send buffer into the mix. A loop is fed twice and only the second lap
// is kept: by then the effect holds the loop's own end, so its tail at the start matches the loop.
template <typename Process> void runEffect(const Buffer& send, Buffer& mix, Process process) {
    const std::size_t laps = send.loops() ? 2 : 1;
    for (std::size_t lap = 0; lap < laps; ++lap) {
        const bool keep = lap + 1 == laps;
        for (std::size_t i = 0; i < send.frames(); ++i) {
            float l = 0.0f, r = 0.0f;
            process(send.at(i, 0), send.at(i, 1), l, r);
            if (keep) {
                mix.samples()[2 * i] += l;
                mix.samples()[2 * i + 1] += r;
            }
        }
    }
}

} // namespace

int parsePitch(const std::string& pitch) {
    std::size_t pos = 0;
    const int pc = pitchClass(pitch, pos);
    if (pos >= pitch.size()) {
        throw std::invalid_argument("pitch without octave: " + pitch);
    }
    const int octave = std::stoi(pitch.substr(pos));
    return 12 * (octave + 1) + pc;
}

Chord parseChord(const std::string& symbol) {
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {4, 7}},     {"m", {3, 7}},    {"7", {4, 7, 10}},    {"maj7", {4, 7, 11}}, {"m7", {3, 7, 10}},
        {"sus2", {2, 7}}, {"sus4", {5, 7}}, {"add9", {4, 7, 14}}, {"6", {4, 7, 9}},
    };
    std::size_t pos = 0;
    Chord chord;
    chord.root = 60 + pitchClass(symbol, pos);
    const std::size_t slash = symbol.find('/', pos);
    const std::string quality =
        symbol.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    const auto it = qualities.find(quality);
    if (it == qualities.end()) {
        throw std::invalid_argument("unknown chord: " + symbol);
    }
    chord.intervals = it->second;
    chord.bass = chord.root;
    if (slash != std::string::npos) {
        std::size_t bpos = slash + 1;
        chord.bass = 60 + pitchClass(symbol, bpos);
    }
    return chord;
}

Score::Score(double bpm, std::uint64_t seed) : bpm_(bpm), seed_(seed) {}

void Score::note(const Voice& voice, double beat, double midi, double beats, float velocity) {
    const bool drum = voice.instrument == Instrument::Kick || voice.instrument == Instrument::Snare ||
                      voice.instrument == Instrument::Hat || voice.instrument == Instrument::OpenHat ||
                      voice.instrument == Instrument::Shaker || voice.instrument == Instrument::Clap;
    Note n;
    n.frequency = midiToHz(midi + (drum ? 0 : transpose_));
    n.length = beats * beatSeconds();
    n.velocity = velocity;
    n.detuneCents = voice.detuneCents;
    n.seed = seed_ * 1000003u + ++counter_;
    events_.push_back({voice, beat, n});
}

double Score::melody(const Voice& voice, double beat, const std::string& notes, float velocity) {
    std::istringstream in(notes);
    std::string token;
    while (in >> token) {
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos) {
            throw std::invalid_argument("melody token without length: " + token);
        }
        const std::string pitch = token.substr(0, colon);
        const double beats = std::stod(token.substr(colon + 1));
        if (pitch != "r") {
            // Notes are held slightly short of their full length, which is what makes a line sing.
            note(voice, beat, parsePitch(pitch), beats * 0.92, velocity);
        }
        beat += beats;
    }
    return beat;
}

void Score::chord(const Voice& voice, double beat, const Chord& c, double beats, int octave, float velocity) {
    const int shift = 12 * (octave - 4);
    note(voice, beat, c.root + shift, beats, velocity);
    for (int interval : c.intervals) {
        note(voice, beat, c.root + shift + interval, beats, velocity * 0.9f);
    }
}

void Score::arpeggio(const Voice& voice, double beat, const Chord& c, double beats, double step, int octave,
                     const std::vector<int>& pattern, float velocity) {
    std::vector<int> tones = {0};
    tones.insert(tones.end(), c.intervals.begin(), c.intervals.end());
    const int shift = 12 * (octave - 4);
    const int count = static_cast<int>(std::lround(beats / step));
    for (int i = 0; i < count; ++i) {
        const int index = pattern[static_cast<std::size_t>(i) % pattern.size()];
        const int size = static_cast<int>(tones.size());
        const int pitch = c.root + shift + tones[index % size] + 12 * (index / size);
        // The first note of each group leans a little, so the figure has a pulse.
        const float accent = i % static_cast<int>(pattern.size()) == 0 ? 1.0f : 0.82f;
        note(voice, beat + i * step, pitch, step * 1.6, velocity * accent);
    }
}

void Score::drums(const Voice& voice, double beat, double beats, double step, const std::string& line,
                  float velocity, double midi) {
    const int count = static_cast<int>(std::lround(beats / step));
    for (int i = 0; i < count; ++i) {
        const char c = line[static_cast<std::size_t>(i) % line.size()];
        if (c == 'x' || c == 'o') {
            note(voice, beat + i * step, midi, step, velocity * (c == 'x' ? 1.0f : 0.55f));
        }
    }
}

Buffer Score::render(double beats, bool loop, double tailSeconds) const {
    const double seconds = beats * beatSeconds() + (loop ? 0.0 : tailSeconds);
    Buffer mix(2, framesFor(seconds), loop);
    Buffer roomSend(2, mix.frames(), loop);
    Buffer echoSend(2, mix.frames(), loop);
    Rng feel(seed_ ^ 0x5eedULL);
    for (const Event& e : events_) {
        const std::vector<float> signal = renderNote(e.voice.instrument, e.note);
        // A few milliseconds of looseness in time and level keep the parts from sounding machine-made.
        const double jitter = feel.range(-0.004, 0.004);
        const float level = e.voice.gain * static_cast<float>(feel.range(0.93, 1.0));
        const auto frame =
            static_cast<std::ptrdiff_t>(std::llround((e.beat * beatSeconds() + jitter) * kSampleRate));
        mix.addSignal(frame, signal, level, e.voice.pan);
        if (e.voice.reverb > 0.0f) {
            roomSend.addSignal(frame, signal, level * e.voice.reverb, e.voice.pan);
        }
        if (e.voice.echo > 0.0f) {
            echoSend.addSignal(frame, signal, level * e.voice.echo, e.voice.pan);
        }
    }

    Room room;
    runEffect(roomSend, mix,
              [&](float l, float r, float& outL, float& outR) { room.process(0.5f * (l + r), outL, outR); });

    // Ping-pong echo three eighths late, each repeat darker and quieter, left and right in turn.
    const std::size_t delay = framesFor(1.5 * beatSeconds());
    std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f);
    std::size_t pos = 0;
    OnePole darkL(3500.0), darkR(3500.0);
    runEffect(echoSend, mix, [&](float l, float r, float& outL, float& outR) {
        outL = lineL[pos];
        outR = lineR[pos];
        lineL[pos] = darkL.process(0.5f * (l + r) + 0.38f * outR);
        lineR[pos] = darkR.process(0.38f * outL);
        pos = (pos + 1) % delay;
    });
    // Master tone: nothing under 35 Hz (no phone or tablet plays it and it costs headroom), a little
    // air above 4 kHz. A loop is filtered over two laps like the effects.
    {
        const Buffer dry = mix;
        Biquad lowCut[2] = {Biquad::highPass(35.0), Biquad::highPass(35.0)};
        Biquad air[2] = {Biquad::highShelf(4000.0, 4.5), Biquad::highShelf(4000.0, 4.5)};
        const std::size_t laps = loop ? 2 : 1;
        for (std::size_t lap = 0; lap < laps; ++lap) {
            for (std::size_t i = 0; i < dry.frames(); ++i) {
                for (int c = 0; c < 2; ++c) {
                    const float y = air[c].process(lowCut[c].process(dry.at(i, c)));
                    if (lap + 1 == laps) {
                        mix.samples()[2 * i + c] = y;
                    }
                }
            }
        }
    }
    if (!loop) {
        // The very end of the tail fades, so whatever still rings stops without a click.
        const std::size_t fade = std::min(mix.frames(), framesFor(std::min(0.5, tailSeconds)));
        for (std::size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(std::cos(0.5 * 3.14159265 * static_cast<double>(i) / fade));
            for (int c = 0; c < 2; ++c) {
                mix.samples()[2 * (mix.frames() - fade + i) + c] *= g;
            }
        }
    }
    return mix;
}

} // namespace assetgen::audio
