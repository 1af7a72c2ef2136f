/*
 * Turns a note into mono float samples by picking one synthesis method per instrument: decaying
 * sine partials, FM, a plucked delay line, summed harmonics, a wavetable or filtered noise. The
 * dispatcher at the end calls a renderer, which sizes its own output from decay times or from the
 * held length plus a release, then fills it sample by sample. Pitched renderers mostly share the
 * modal, burst and sine helpers, while the drums build on the membrane and noise helpers.
 * Randomness comes from generators seeded with the note's seed, so the order of draws is part of
 * the sound.
 */
#include "Instruments.hpp"

#include "Buffer.hpp"
#include "Envelope.hpp"
#include "Filter.hpp"
#include "Noise.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen::audio {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kDt = 1.0 / kSampleRate;

// A steady sine computed by rotating a unit vector: exact enough for a few seconds and far cheaper
// than calling sin for every sample of every partial.
class Phasor {
public:
    // The state starts at the angle phase, and (cr_, ci_) is the rotation for one sample at hz.
    // The pitch is therefore fixed for the life of the object.
    Phasor(double hz, double phase = 0.0)
        : re_(std::cos(phase)), im_(std::sin(phase)), cr_(std::cos(kTwoPi * hz * kDt)),
          ci_(std::sin(kTwoPi * hz * kDt)) {}
    double next() {
        // The value is taken before the rotation, so the first sample is sin(phase), which is 0 by
        // default and starts without a click.
        const double out = im_;
        // Kept in a local because the im_ update below still needs the old re_. The length is
        // never renormalised, so rounding error builds up with the number of samples.
        const double re = re_ * cr_ - im_ * ci_;
        im_ = re_ * ci_ + im_ * cr_;
        re_ = re;
        return out;
    }

private:
    double re_, im_, cr_, ci_;
};

// Table sine for oscillators whose pitch moves (vibrato, pitch drops); phase in cycles.
double tableSin(double phase) {
    // Built once, on first use. The 4097th entry repeats the start of the cycle, so interpolation
    // from entry 4095 has a right-hand neighbour.
    static const std::array<double, 4097> table = [] {
        std::array<double, 4097> t{};
        for (std::size_t i = 0; i < t.size(); ++i) {
            t[i] = std::sin(kTwoPi * static_cast<double>(i) / 4096.0);
        }
        return t;
    }();
    // Subtracting the floor wraps phases of either sign: -0.25 becomes 0.75, which lands on entry
    // 3072, where the sine is -1.
    const double p = (phase - std::floor(phase)) * 4096.0;
    const auto i = static_cast<std::size_t>(p);
    const double f = p - static_cast<double>(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

// One mode of a struck body: its frequency as a multiple of the fundamental, its level before
// velocity, and the time in seconds in which it falls to 1/e.
struct Partial {
    double ratio;
    double amplitude;
    double tau;
};

// Sum of decaying sine partials with a soft attack: the model of struck bars and bells.
std::vector<float> modal(double f, float velocity, const std::vector<Partial>& partials, double attack,
                         double seconds) {
    std::vector<float> out(framesFor(seconds), 0.0f);
    for (const Partial& p : partials) {
        const double hz = f * p.ratio;
        // Partials close to or above half the sample rate would fold back as false low tones, so
        // they are dropped. High notes simply have fewer partials.
        if (hz > 0.42 * kSampleRate) {
            continue;
        }
        Phasor osc(hz);
        // Multiplying by this factor once per sample gives exp(-t / tau) without an exp call in
        // the inner loop.
        const double k = std::exp(-kDt / p.tau);
        double env = p.amplitude * velocity;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) * kDt;
            out[i] += static_cast<float>(osc.next() * env * softRise(t, attack));
            env *= k;
        }
    }
    return out;
}

// A short filtered noise burst: the felt of a mallet or the stick of a knock.
void addBurst(std::vector<float>& out, Rng& rng, double seconds, double cutoff, float gain) {
    Biquad lp = Biquad::lowPass(cutoff, 0.8);
    // The burst is mixed into what is already there and never lengthens it; a shorter output cuts
    // the burst off.
    const std::size_t n = std::min(out.size(), framesFor(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * kDt;
        out[i] += gain * lp.process(rng.white()) * static_cast<float>(strike(t, 0.0005, seconds / 3.0));
    }
}

std::vector<float> marimba(const Note& n) {
    Rng rng(n.seed);
    // There are 1200 cents to the octave, so 0 leaves the pitch alone and +5 multiplies it by
    // about 1.0029.
    const double f = n.frequency * std::pow(2.0, n.detuneCents / 1200.0);
    // Low bars ring longer; the overtones die much faster than the fundamental.
    const double tau = std::clamp(0.42 * std::sqrt(262.0 / f), 0.12, 0.9);
    // Scales only the overtones, so harder strokes sound brighter as well as louder: 0.6 at
    // velocity 0, 1.0 at 0.8 and 1.1 at 1.
    const double bright = 0.6 + 0.5 * n.velocity;
    // Five time constants leave the fundamental below 1 % of its level. At 262 Hz tau is 0.42 s
    // and the note lasts 2.1 s; the 3 s cap shortens only the lowest notes.
    std::vector<float> out = modal(
        f, n.velocity, {{1.0, 1.0, tau}, {3.93, 0.34 * bright, tau * 0.22}, {9.2, 0.1 * bright, tau * 0.08}},
        0.0015, std::min(5.0 * tau, 3.0));
    addBurst(out, rng, 0.006, 1800.0 + 1500.0 * n.velocity, 0.12f * n.velocity);
    return out;
}

std::vector<float> glock(const Note& n) {
    Rng rng(n.seed);
    const double f = n.frequency * std::pow(2.0, n.detuneCents / 1200.0);
    // Ring times are given for 1000 Hz and shrink as the pitch rises: at 4000 Hz the scale is
    // about 0.66, so the fundamental's 1.1 s becomes about 0.73 s.
    const double scale = std::pow(1000.0 / f, 0.3);
    std::vector<float> out = modal(f, n.velocity,
                                   {{1.0, 1.0, 1.1 * scale},
                                    {2.756, 0.35, 0.35 * scale},
                                    {5.404, 0.14, 0.14 * scale},
                                    {8.933, 0.05, 0.07 * scale}},
                                   0.001, std::min(4.5 * scale, 3.5));
    addBurst(out, rng, 0.003, 6000.0, 0.05f * n.velocity);
    return out;
}

std::vector<float> woodBlock(const Note& n) {
    Rng rng(n.seed);
    const double f = n.frequency * std::pow(2.0, n.detuneCents / 1200.0);
    // The decay times ignore pitch, so a block is equally short at any tuning; 0.25 s is about
    // seven time constants of its slowest partial.
    std::vector<float> out =
        modal(f, n.velocity, {{1.0, 1.0, 0.035}, {2.56, 0.45, 0.018}, {4.3, 0.15, 0.01}}, 0.0008, 0.25);
    addBurst(out, rng, 0.004, 4000.0, 0.25f * n.velocity);
    return out;
}

std::vector<float> bell(const Note& n) {
    // Two-operator FM: a modulator at 3.5 times the pitch gives the shimmering, slightly inharmonic
    // partials of a bell; the index falls so the tone mellows as it rings.
    const double f = n.frequency * std::pow(2.0, n.detuneCents / 1200.0);
    // At 600 Hz tau is 0.9 s; the clamp keeps very high bells from becoming clicks and very low
    // ones from ringing on.
    const double tau = std::clamp(0.9 * std::pow(600.0 / f, 0.4), 0.3, 1.6);
    std::vector<float> out(framesFor(std::min(4.0 * tau, 3.5)), 0.0f);
    // Carrier and modulator phases, in cycles as tableSin expects. They may grow without wrapping
    // because tableSin takes the fraction.
    double pc = 0.0, pm = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        // The modulation depth in radians. It settles towards 0.25, and a harder strike starts it
        // higher and so with more overtones.
        const double index = 0.25 + 1.3 * n.velocity * decay(t, 0.18);
        const double mod = index * tableSin(pm);
        // The division turns the modulation from radians into cycles, the unit of pc.
        out[i] = static_cast<float>(n.velocity * strike(t, 0.002, tau) * tableSin(pc + mod / kTwoPi));
        pc += f * kDt;
        pm += 3.5 * f * kDt;
    }
    return out;
}

std::vector<float> pluck(const Note& n) {
    // Karplus-Strong: a burst of noise circulating in a delay line one period long, smoothed a little
    // on every pass. A first-order all-pass supplies the fractional part of the period.
    Rng rng(n.seed);
    const double f = n.frequency * std::pow(2.0, n.detuneCents / 1200.0);
    const double period = kSampleRate / f;
    const auto delay = static_cast<std::size_t>(std::floor(period - 0.5));
    const double frac = period - 0.5 - static_cast<double>(delay);
    // With this coefficient the all-pass delays low frequencies by frac samples: a frac of 0.5
    // gives 1/3.
    const double apc = (1.0 - frac) / (1.0 + frac);
    const double ringTime = std::clamp(1.6 * std::sqrt(196.0 / f), 0.35, 2.2); // seconds to −60 dB
    // The loss per pass that adds up to a factor of 0.001 over ringTime, counting f passes a
    // second. At 196 Hz, 1.6 s is about 314 passes, so the gain is about 0.978.
    const double loopGain = std::pow(10.0, -3.0 / (ringTime * f));
    // The same sum for a decay of 0.08 s, used once the note is released; at 196 Hz the gain is
    // about 0.64.
    const double dampedGain = std::pow(10.0, -3.0 / (0.08 * f));
    // The extra 0.12 s leaves room for the damped tail. A note held beyond its natural ring ends
    // at ringTime instead.
    const double total = std::min(n.length + 0.12, ringTime);

    std::vector<double> line(delay + 1);
    OnePole pick(1500.0 + 4000.0 * n.velocity);
    double mean = 0.0;
    for (double& s : line) {
        s = pick.process(rng.white());
        mean += s;
    }
    // A constant offset passes the averaging and the all-pass unchanged and would fade only as
    // slowly as the loop gain allows, so it is removed before the loop starts.
    mean /= static_cast<double>(line.size());
    for (double& s : line) {
        s -= mean;
    }

    std::vector<float> out(framesFor(total), 0.0f);
    std::size_t pos = 0;
    double prev = 0.0, apIn = 0.0, apOut = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        const double current = line[pos];
        // Release changes only the loop gain; the string keeps circulating, so there is no jump in
        // the waveform.
        const double g = t < n.length ? loopGain : dampedGain;
        const double smoothed = g * 0.5 * (current + prev);
        prev = current;
        const double ap = apc * smoothed + apIn - apc * apOut;
        apIn = smoothed;
        apOut = ap;
        line[pos] = ap;
        pos = (pos + 1) % line.size();
        // Velocity scales the output and not the loop, so it does not alter the decay. The short
        // rise hides the abrupt start of the noise.
        out[i] = static_cast<float>(current * n.velocity * softRise(t, 0.001));
    }
    return out;
}

std::vector<float> bass(const Note& n) {
    const double f = n.frequency * std::pow(2.0, n.detuneCents / 1200.0);
    const double release = 0.07;
    // The release is added to the held length so that the fade-out fits inside the buffer. The pad
    // and flute do the same.
    std::vector<float> out(framesFor(n.length + release), 0.0f);
    const double amps[] = {1.0, 0.42, 0.16, 0.07};
    for (int k = 1; k <= 4; ++k) {
        Phasor osc(f * k);
        const double tau = 0.5 / k; // the edge fades after the attack: a plucked, round tone
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) * kDt;
            // The fundamental keeps its level while the harmonics sink towards 35 % of theirs, the
            // higher ones faster: tau is 0.25 s for the second and 0.125 s for the fourth.
            const double colour = k == 1 ? 1.0 : 0.35 + 0.65 * decay(t, tau);
            out[i] += static_cast<float>(osc.next() * amps[k - 1] * colour);
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        // The four amplitudes add up to at most 1.65, which 0.6 brings down to 0.99 at full
        // velocity.
        out[i] *= static_cast<float>(0.6 * n.velocity * adsr(t, 0.004, 0.35, 0.7, n.length, release));
    }
    return out;
}

std::vector<float> pad(const Note& n) {
    Rng rng(n.seed);
    const double f = n.frequency * std::pow(2.0, n.detuneCents / 1200.0);
    // One period of a band-limited, pre-filtered saw, read with linear interpolation.
    constexpr std::size_t kTable = 2048;
    std::vector<double> table(kTable + 1, 0.0);
    // Harmonics stop below 7000 Hz or at the fortieth: 440 Hz gets 15, 110 Hz gets 40. A pitch of
    // 7000 Hz or more leaves the table silent.
    for (int k = 1; k * f < 7000.0 && k <= 40; ++k) {
        // The saw's 1/k slope with a gentle low-pass on top, which halves a harmonic at 2000 Hz.
        const double amp = (1.0 / k) / (1.0 + std::pow(k * f / 2000.0, 2.0));
        // Random phases keep the harmonics from lining up into a saw's sharp step and give
        // different seeds different waveforms.
        const double phase = rng.range(0.0, kTwoPi);
        for (std::size_t i = 0; i <= kTable; ++i) {
            table[i] += amp * std::sin(kTwoPi * k * static_cast<double>(i) / kTable + phase);
        }
    }
    const double release = 0.6;
    std::vector<float> out(framesFor(n.length + release), 0.0f);
    double phase = rng.uniform();
    const double wobble = rng.range(0.2, 0.4);
    const double wobblePhase = rng.uniform();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        // A slow drift of at most 3 cents either way, one cycle taking 2.5 to 5 seconds.
        const double cents = 3.0 * tableSin(wobblePhase + wobble * t);
        phase += f * std::pow(2.0, cents / 1200.0) * kDt;
        // Wrapping keeps j below kTable, and the table's extra entry then serves as j + 1.
        phase -= std::floor(phase);
        const double p = phase * kTable;
        const auto j = static_cast<std::size_t>(p);
        const double s = table[j] + (table[j + 1] - table[j]) * (p - static_cast<double>(j));
        out[i] = static_cast<float>(0.5 * s * n.velocity * adsr(t, 0.35, 0.9, 0.8, n.length, release));
    }
    return out;
}

std::vector<float> flute(const Note& n) {
    Rng rng(n.seed);
    PinkNoise breath(rng);
    // The breath noise is centred an octave above the written note, so it follows the melody.
    Biquad breathBand = Biquad::bandPass(n.frequency * 2.0, 2.0);
    const double f = n.frequency * std::pow(2.0, n.detuneCents / 1200.0);
    const double release = 0.09;
    std::vector<float> out(framesFor(n.length + release), 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        // Vibrato only on held notes, fading in after 0.15 s like a player's.
        const double depth = 0.0035 * softRise(t - 0.15, 0.25);
        // The phase is accumulated rather than computed as f times t, because the changing pitch
        // would otherwise make it jump. The full depth of 0.0035 is about 6 cents.
        phase += f * (1.0 + depth * tableSin(5.2 * t)) * kDt;
        const double tone = tableSin(phase) + 0.22 * tableSin(2.0 * phase) + 0.07 * tableSin(3.0 * phase);
        const double env = adsr(t, 0.035, 0.3, 0.85, n.length, release);
        out[i] =
            static_cast<float>(n.velocity * env * (0.8 * tone + 0.5 * breathBand.process(breath.next())));
    }
    return out;
}

// A drum membrane: a sine whose pitch falls quickly from a knock to its resting note.
std::vector<float> membrane(double restHz, double dropHz, double dropTau, double tau, double seconds,
                            float velocity) {
    std::vector<float> out(framesFor(seconds), 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        // Summing the momentary frequency keeps the wave continuous while the pitch falls; the
        // kick slides from about 152 Hz down to 62 Hz.
        phase += (restHz + dropHz * decay(t, dropTau)) * kDt;
        out[i] = static_cast<float>(velocity * strike(t, 0.001, tau) * tableSin(phase));
    }
    return out;
}

// Filtered noise with a percussive shape.
std::vector<float> noiseHit(Rng& rng, Biquad a, Biquad b, double attack, double tau, double seconds,
                            float velocity) {
    std::vector<float> out(framesFor(seconds), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        // The filters run in series, a before b. They are the call's own copies, while rng is the
        // caller's and moves on by one draw per frame.
        out[i] = velocity * static_cast<float>(strike(t, attack, tau)) * b.process(a.process(rng.white()));
    }
    return out;
}

std::vector<float> kick(const Note& n) {
    Rng rng(n.seed);
    // The kick has a fixed tuning: the note's frequency, length and detune are not used.
    std::vector<float> out = membrane(62.0, 90.0, 0.028, 0.15, 0.5, n.velocity);
    addBurst(out, rng, 0.004, 2500.0, 0.12f * n.velocity);
    return out;
}

std::vector<float> snare(const Note& n) {
    Rng rng(n.seed);
    std::vector<float> out = noiseHit(rng, Biquad::bandPass(2600.0, 0.7), Biquad::lowPass(7500.0), 0.001, 0.1,
                                      0.4, 0.9f * n.velocity);
    const std::vector<float> body = membrane(180.0, 60.0, 0.01, 0.05, 0.3, 0.45f * n.velocity);
    // The 0.3 s body must not outlast the 0.4 s of noise, since this loop indexes out by the
    // body's size.
    for (std::size_t i = 0; i < body.size(); ++i) {
        out[i] += body[i];
    }
    return out;
}

std::vector<float> tom(const Note& n) {
    Rng rng(n.seed);
    // The drum starts at 1.6 times its resting pitch: a 100 Hz tom falls from 160 Hz.
    std::vector<float> out = membrane(n.frequency, 0.6 * n.frequency, 0.02, 0.2, 0.6, n.velocity);
    addBurst(out, rng, 0.005, 2000.0, 0.1f * n.velocity);
    return out;
}

std::vector<float> clap(const Note& n) {
    Rng rng(n.seed);
    Biquad band = Biquad::bandPass(1500.0, 1.1);
    std::vector<float> out(framesFor(0.3), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        // Three hands a few milliseconds apart, then the room.
        double env = 0.0;
        for (double onset : {0.0, 0.011, 0.022}) {
            // A hand adds nothing before its own onset; at 15 ms only the first two have struck.
            env += t >= onset ? strike(t - onset, 0.0005, 0.006) : 0.0;
        }
        // The room starts with the third hand and decays ten times more slowly than the hands do.
        env += 0.6 * (t >= 0.022 ? strike(t - 0.022, 0.002, 0.06) : 0.0);
        out[i] = static_cast<float>(n.velocity * env) * band.process(rng.white());
    }
    return out;
}

} // namespace

std::vector<float> renderNote(Instrument instrument, const Note& note) {
    // Used only by the hats and the shaker below; the other instruments that need noise seed their
    // own generator from the same note.
    Rng rng(note.seed);
    switch (instrument) {
    case Instrument::Marimba:
        return marimba(note);
    case Instrument::Pluck:
        return pluck(note);
    case Instrument::Glock:
        return glock(note);
    case Instrument::Bell:
        return bell(note);
    case Instrument::Bass:
        return bass(note);
    case Instrument::Pad:
        return pad(note);
    case Instrument::Flute:
        return flute(note);
    case Instrument::WoodBlock:
        return woodBlock(note);
    case Instrument::Kick:
        return kick(note);
    case Instrument::Snare:
        return snare(note);
    case Instrument::Tom:
        return tom(note);
    case Instrument::Hat:
        // Closed and open hats share one recipe and differ mainly in decay, 0.022 s against 0.14
        // s. Like the shaker, they ignore the note's pitch and length.
        return noiseHit(rng, Biquad::highPass(7000.0), Biquad::peaking(10000.0, 1.0, 4.0), 0.0005, 0.022,
                        0.15, 0.7f * note.velocity);
    case Instrument::OpenHat:
        return noiseHit(rng, Biquad::highPass(6500.0), Biquad::peaking(9500.0, 1.0, 3.0), 0.001, 0.14, 0.6,
                        0.6f * note.velocity);
    case Instrument::Shaker:
        // The 12 ms attack, far slower than the hats', makes the grain swell instead of tick.
        return noiseHit(rng, Biquad::bandPass(5500.0, 1.2), Biquad::highPass(2500.0), 0.012, 0.035, 0.15,
                        note.velocity);
    case Instrument::Clap:
        return clap(note);
    }
    // Reached only with a value outside the enumeration; the result is an empty signal.
    return {};
}

} // namespace assetgen::audio
