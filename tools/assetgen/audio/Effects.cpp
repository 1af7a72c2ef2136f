#include "Effects.hpp"

#include "Envelope.hpp"
#include "Filter.hpp"
#include "Instruments.hpp"
#include "Noise.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen::audio {

namespace {

constexpr double kDt = 1.0 / kSampleRate;
constexpr double kTwoPi = 6.28318530717958647692;

std::ptrdiff_t frameAt(double seconds) {
    return static_cast<std::ptrdiff_t>(framesFor(seconds));
}

// One instrument note into an effect.
void hit(Buffer& out, Instrument instrument, double at, double midi, double length, float velocity,
         std::uint64_t seed, float gain = 1.0f) {
    Note n;
    n.frequency = midiToHz(midi);
    n.length = length;
    n.velocity = velocity;
    n.seed = seed;
    out.addSignal(frameAt(at), renderNote(instrument, n), gain);
}

// Air moving past: pink noise through a band-pass whose centre glides exponentially from `fromHz` to
// `toHz`, swelling to its loudest at `peakAt` (a fraction of the length).
void whoosh(Buffer& out, double at, double length, double fromHz, double toHz, double q, double peakAt,
            float gain, std::uint64_t seed) {
    Rng rng(seed);
    PinkNoise pink(rng);
    Biquad band = Biquad::bandPass(fromHz, q);
    const std::size_t n = framesFor(length);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        if (i % 16 == 0) {
            band.retune(Biquad::bandPass(fromHz * std::pow(toHz / fromHz, x), q));
        }
        const double env = x < peakAt
                               ? std::pow(std::sin(0.5 * 3.14159265 * x / peakAt), 2.0)
                               : std::pow(std::cos(0.5 * 3.14159265 * (x - peakAt) / (1.0 - peakAt)), 2.0);
        out.add(frameAt(at) + static_cast<std::ptrdiff_t>(i),
                gain * static_cast<float>(env) * 3.0f * band.process(pink.next()));
    }
}

// A short burst of band-passed noise: paper, a heel, a crackle.
void grain(Buffer& out, double at, double centre, double q, double tau, float gain, std::uint64_t seed) {
    Rng rng(seed);
    Biquad band = Biquad::bandPass(centre, q);
    const std::size_t n = framesFor(6.0 * tau + 0.002);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * kDt;
        out.add(frameAt(at) + static_cast<std::ptrdiff_t>(i),
                gain * static_cast<float>(strike(t, 0.0007, tau)) * band.process(rng.white()));
    }
}

// A sine whose pitch glides exponentially: drops, pops and whistles.
void glide(Buffer& out, double at, double length, double fromHz, double toHz, double glideTime, double attack,
           double tau, float gain) {
    const std::size_t n = framesFor(length);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * kDt;
        const double hz = toHz + (fromHz - toHz) * decay(t, glideTime);
        phase += hz * kDt;
        out.add(frameAt(at) + static_cast<std::ptrdiff_t>(i),
                gain * static_cast<float>(strike(t, attack, tau) * std::sin(kTwoPi * phase)));
    }
}

// Fades the last `seconds` out with a quarter cosine, so that a cut tail never clicks.
void fadeOut(Buffer& out, double seconds) {
    const std::size_t n = std::min(out.frames(), framesFor(seconds));
    std::vector<float>& s = out.samples();
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        s[s.size() - n + i] *= static_cast<float>(std::cos(0.5 * 3.14159265 * x));
    }
}

Buffer effect(double seconds) {
    return Buffer(1, framesFor(seconds));
}

Buffer basket() {
    // The throw (air) and the ball through the net (a bright, fluttering swish).
    Buffer out = effect(0.75);
    whoosh(out, 0.0, 0.38, 350.0, 1600.0, 1.4, 0.6, 0.5f, 11);
    Rng rng(12);
    Biquad band = Biquad::bandPass(3800.0, 0.9);
    const std::size_t n = framesFor(0.35);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * kDt;
        const double flutter = 0.65 + 0.35 * std::sin(kTwoPi * 38.0 * t);
        out.add(frameAt(0.3) + static_cast<std::ptrdiff_t>(i),
                0.55f * static_cast<float>(strike(t, 0.01, 0.07) * flutter) * band.process(rng.white()));
    }
    hit(out, Instrument::Tom, 0.3, 45.0, 0.1, 0.25f, 13);
    fadeOut(out, 0.1);
    return out;
}

Buffer cardFlip() {
    // A flick of card: a rush of air, the edge leaving the thumb, the card slapping down.
    Buffer out = effect(0.24);
    whoosh(out, 0.0, 0.09, 1000.0, 4500.0, 0.9, 0.55, 0.55f, 21);
    grain(out, 0.004, 2600.0, 1.2, 0.006, 0.6f, 22);
    grain(out, 0.05, 3400.0, 0.7, 0.018, 0.7f, 23);
    grain(out, 0.05, 900.0, 0.9, 0.02, 0.6f, 25);
    hit(out, Instrument::WoodBlock, 0.05, 91.0, 0.05, 0.2f, 24);
    fadeOut(out, 0.05);
    return out;
}

Buffer diceLand() {
    // Two dice land and settle: clacks closer and softer with each bounce, on a soft thud.
    Buffer out = effect(0.65);
    hit(out, Instrument::Tom, 0.0, 47.0, 0.1, 0.45f, 31);
    const double times[] = {0.0, 0.012, 0.115, 0.13, 0.2, 0.245, 0.275, 0.295};
    const double pitches[] = {79, 84, 82, 87, 80, 85, 83, 86};
    const float levels[] = {1.0f, 0.8f, 0.7f, 0.55f, 0.45f, 0.35f, 0.25f, 0.18f};
    for (int i = 0; i < 8; ++i) {
        hit(out, Instrument::WoodBlock, times[i], pitches[i], 0.05, levels[i], 32 + i);
    }
    fadeOut(out, 0.1);
    return out;
}

Buffer drop() {
    // A friendly "bloop": a falling pitch with a soft landing.
    Buffer out = effect(0.5);
    glide(out, 0.0, 0.45, 1150.0, 330.0, 0.045, 0.002, 0.09, 0.8f);
    glide(out, 0.0, 0.3, 2300.0, 660.0, 0.045, 0.002, 0.04, 0.12f);
    hit(out, Instrument::Tom, 0.06, 43.0, 0.1, 0.35f, 41);
    fadeOut(out, 0.08);
    return out;
}

Buffer gameStart() {
    // Minigame start: a quick climbing arpeggio landing on a bright chord.
    Buffer out = effect(1.3);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        hit(out, Instrument::Marimba, 0.085 * i, notes[i], 0.2, 0.75f + 0.05f * i, 51 + i);
    }
    for (double n : {84.0, 88.0, 91.0}) {
        hit(out, Instrument::Glock, 0.34, n, 0.5, 0.45f, 60 + static_cast<std::uint64_t>(n));
        hit(out, Instrument::Marimba, 0.34, n - 12.0, 0.5, 0.55f, 70 + static_cast<std::uint64_t>(n));
    }
    hit(out, Instrument::Shaker, 0.34, 60.0, 0.1, 0.5f, 58);
    fadeOut(out, 0.35);
    return out;
}

Buffer memoryWarning() {
    // Time is running out: a clock's tick-tock, then a soft double chime.
    Buffer out = effect(1.4);
    for (int i = 0; i < 4; ++i) {
        hit(out, Instrument::WoodBlock, 0.2 * i, i % 2 == 0 ? 91.0 : 86.0, 0.05, 0.8f, 81 + i);
    }
    hit(out, Instrument::Bell, 0.8, 81.0, 0.4, 0.6f, 86);
    hit(out, Instrument::Bell, 0.98, 81.0, 0.4, 0.55f, 87);
    hit(out, Instrument::Marimba, 0.8, 69.0, 0.4, 0.5f, 88);
    fadeOut(out, 0.3);
    return out;
}

Buffer menuOpen() {
    // Up a fifth: something opens.
    Buffer out = effect(0.4);
    whoosh(out, 0.0, 0.12, 800.0, 3000.0, 1.0, 0.6, 0.18f, 91);
    hit(out, Instrument::Marimba, 0.0, 72.0, 0.1, 0.7f, 92);
    hit(out, Instrument::Marimba, 0.07, 79.0, 0.2, 0.8f, 93);
    fadeOut(out, 0.12);
    return out;
}

Buffer menuClose() {
    // Down a fifth: it settles back.
    Buffer out = effect(0.4);
    whoosh(out, 0.0, 0.12, 3000.0, 800.0, 1.0, 0.4, 0.18f, 101);
    hit(out, Instrument::Marimba, 0.0, 79.0, 0.1, 0.7f, 102);
    hit(out, Instrument::Marimba, 0.07, 72.0, 0.2, 0.8f, 103);
    hit(out, Instrument::Tom, 0.07, 55.0, 0.1, 0.2f, 104);
    fadeOut(out, 0.12);
    return out;
}

Buffer pushButton() {
    // A soft press: a light knock and a short wooden blip.
    Buffer out = effect(0.22);
    hit(out, Instrument::WoodBlock, 0.0, 88.0, 0.03, 0.45f, 111);
    hit(out, Instrument::Marimba, 0.005, 84.0, 0.1, 0.6f, 112);
    fadeOut(out, 0.08);
    return out;
}

Buffer spikes() {
    // Spikes spring up: three quick metallic pings rising, each with a bright "shk".
    Buffer out = effect(0.65);
    const double notes[] = {86.0, 89.0, 93.0};
    for (int i = 0; i < 3; ++i) {
        const double at = 0.055 * i;
        grain(out, at, 7000.0, 1.0, 0.012, 0.5f, 121 + i);
        hit(out, Instrument::Glock, at, notes[i], 0.1, 0.55f, 125 + i);
        hit(out, Instrument::WoodBlock, at, notes[i] - 5.0, 0.05, 0.35f, 129 + i);
    }
    fadeOut(out, 0.2);
    return out;
}

Buffer step(int variant) {
    // A soft footstep: heel and toe, muffled; each variant has its own weight, pitch and timing.
    Rng rng(140 + variant);
    Buffer out = effect(0.24);
    const double body = rng.range(90.0, 140.0);
    const double toe = rng.range(0.025, 0.045);
    Biquad muffle = Biquad::lowPass(rng.range(650.0, 1000.0), 0.9);
    PinkNoise pink(rng);
    for (std::size_t i = 0; i < framesFor(0.12); ++i) {
        const double t = static_cast<double>(i) * kDt;
        const double env = strike(t, 0.002, 0.022) + 0.6 * (t > toe ? strike(t - toe, 0.002, 0.028) : 0.0);
        out.add(static_cast<std::ptrdiff_t>(i), 1.6f * static_cast<float>(env) * muffle.process(pink.next()));
    }
    grain(out, 0.001, rng.range(1800.0, 2600.0), 1.5, 0.005, 0.25f, 150 + variant);
    Note thump;
    thump.frequency = body;
    thump.velocity = 0.35f;
    thump.seed = 160 + variant;
    out.addSignal(0, renderNote(Instrument::Tom, thump), 1.0f);
    fadeOut(out, 0.08);
    return out;
}

Buffer transitionIn() {
    // A scene sweeps in: rising air and a small sparkle as it arrives.
    Buffer out = effect(0.85);
    whoosh(out, 0.0, 0.65, 300.0, 3200.0, 1.6, 0.7, 0.6f, 171);
    hit(out, Instrument::Glock, 0.45, 96.0, 0.2, 0.25f, 172);
    hit(out, Instrument::Glock, 0.5, 100.0, 0.2, 0.2f, 173);
    fadeOut(out, 0.25);
    return out;
}

Buffer transitionOut() {
    // A scene sweeps away: falling air and a soft low pluck.
    Buffer out = effect(0.85);
    whoosh(out, 0.0, 0.6, 3200.0, 300.0, 1.6, 0.3, 0.6f, 181);
    hit(out, Instrument::Pluck, 0.38, 55.0, 0.3, 0.35f, 182);
    fadeOut(out, 0.25);
    return out;
}

Buffer voiceWin() {
    // "Yaaay!": a handful of small voices, each a buzzing source shaped by the moving formants of the
    // glide "ye-aah", pitch leaping up with joy and settling at the end, with vibrato and breath.
    Buffer out = effect(1.4);
    const struct {
        double pitch;
        double onset;
        double vibratoHz;
        float level;
    } voices[] = {{1.0, 0.0, 6.1, 1.0f},
                  {1.26, 0.03, 5.6, 0.7f},
                  {0.8, 0.05, 6.6, 0.65f},
                  {1.5, 0.07, 5.9, 0.45f},
                  {1.12, 0.09, 6.4, 0.5f}};
    for (int v = 0; v < 5; ++v) {
        Rng rng(190 + v);
        PinkNoise breath(rng);
        Biquad f1 = Biquad::bandPass(300, 5), f2 = Biquad::bandPass(2200, 8), f3 = Biquad::bandPass(2900, 10);
        const double length = 1.2 - voices[v].onset;
        const std::size_t n = framesFor(length);
        double phase = rng.uniform();
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) * kDt;
            if (i % 16 == 0) {
                // "y" (closed, high second formant) opening to a wide "aah", closing a little at the end.
                const double open =
                    softRise(t, 0.16) * (1.0 - 0.3 * softRise(t - 0.8 * length, 0.2 * length));
                f1.retune(Biquad::bandPass(300.0 + 500.0 * open, 5.0));
                f2.retune(Biquad::bandPass(2300.0 - 1050.0 * open, 8.0));
                f3.retune(Biquad::bandPass(2950.0 - 250.0 * open, 10.0));
            }
            // The leap up on "y-aa", held, then the happy fall of "-ay!".
            const double contour =
                (0.88 + 0.4 * softRise(t, 0.2)) * (1.0 - 0.16 * softRise(t - 0.6 * length, 0.35 * length));
            const double vibrato =
                1.0 + 0.022 * softRise(t - 0.22, 0.2) * std::sin(kTwoPi * voices[v].vibratoHz * t);
            const double f0 = 290.0 * voices[v].pitch * contour * vibrato;
            phase += f0 * kDt;
            phase -= std::floor(phase);
            // Band-limited buzz: the harmonics of a saw up to 5 kHz.
            double source = 0.0;
            for (int k = 1; k * f0 < 5000.0; ++k) {
                source += std::sin(kTwoPi * k * phase) / k;
            }
            source = 0.6 * source + 0.25 * breath.next();
            const double formants = 1.0 * f1.process(static_cast<float>(source)) +
                                    0.7 * f2.process(static_cast<float>(source)) +
                                    0.35 * f3.process(static_cast<float>(source));
            const double env = softRise(t, 0.04) * (0.75 + 0.25 * decay(t, 0.3)) *
                               (1.0 - softRise(t - (length - 0.35), 0.35));
            out.add(frameAt(voices[v].onset) + static_cast<std::ptrdiff_t>(i),
                    voices[v].level * static_cast<float>(env * formants));
        }
    }
    fadeOut(out, 0.1);
    return out;
}

Buffer whoisStep() {
    // A character pops into the parade: a bubbly up-glide and a wooden step.
    Buffer out = effect(0.38);
    double phase = 0.0;
    for (std::size_t i = 0; i < framesFor(0.18); ++i) {
        const double t = static_cast<double>(i) * kDt;
        phase += (380.0 + 870.0 * softRise(t, 0.035)) * kDt;
        out.add(static_cast<std::ptrdiff_t>(i),
                0.7f * static_cast<float>(strike(t, 0.002, 0.045) * std::sin(kTwoPi * phase)));
    }
    hit(out, Instrument::Marimba, 0.045, 79.0, 0.1, 0.55f, 201);
    hit(out, Instrument::WoodBlock, 0.045, 84.0, 0.03, 0.3f, 202);
    fadeOut(out, 0.1);
    return out;
}

Buffer yes() {
    // Right answer: a bright chime climbing a major triad.
    Buffer out = effect(0.8);
    const double notes[] = {76.0, 79.0, 84.0};
    for (int i = 0; i < 3; ++i) {
        hit(out, Instrument::Marimba, 0.075 * i, notes[i], 0.2, 0.8f, 211 + i);
        hit(out, Instrument::Glock, 0.075 * i, notes[i] + 12.0, 0.2, 0.35f, 215 + i);
    }
    fadeOut(out, 0.3);
    return out;
}

Buffer no() {
    // Wrong answer, kindly said: two low, soft notes falling a major third.
    Buffer out = effect(0.85);
    hit(out, Instrument::Marimba, 0.0, 62.0, 0.2, 0.75f, 221);
    hit(out, Instrument::Marimba, 0.2, 58.0, 0.5, 0.8f, 222);
    hit(out, Instrument::Bass, 0.0, 50.0, 0.16, 0.35f, 223);
    hit(out, Instrument::Bass, 0.2, 46.0, 0.4, 0.4f, 224);
    fadeOut(out, 0.3);
    return out;
}

Buffer rollingDice() {
    // Dice tumbling in a cup, as a loop: random clacks whose tails wrap round the seam, over a bed of
    // rattle noise whose level moves with whole cycles per loop. The noise is filtered over two laps and
    // the second kept, so the filter's memory at the start is the loop's own end.
    const double seconds = 1.2;
    Buffer out(1, framesFor(seconds), true);
    Rng rng(231);
    for (int i = 0; i < 30; ++i) {
        Note n;
        n.frequency = midiToHz(rng.range(84.0, 97.0));
        n.velocity = static_cast<float>(rng.range(0.3, 1.0));
        n.seed = 300 + i;
        out.addSignal(frameAt(rng.range(0.0, seconds)), renderNote(Instrument::WoodBlock, n), 0.7f);
    }
    const std::size_t frames = out.frames();
    std::vector<float> noise(frames);
    for (float& s : noise) {
        s = rng.white();
    }
    Biquad band = Biquad::bandPass(3000.0, 0.8);
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < frames; ++i) {
            const double x = static_cast<double>(i) / static_cast<double>(frames);
            const double level =
                0.55 + 0.25 * std::sin(kTwoPi * 3.0 * x) + 0.2 * std::sin(kTwoPi * 7.0 * x + 1.0);
            const float y = band.process(noise[i]);
            if (lap == 1) {
                out.add(static_cast<std::ptrdiff_t>(i), 0.12f * static_cast<float>(level) * y);
            }
        }
    }
    return out;
}

Buffer launch() {
    // A firework leaves: a soft thump, then a whistle climbing away over rushing air.
    Buffer out = effect(1.1);
    hit(out, Instrument::Tom, 0.0, 43.0, 0.1, 0.5f, 241);
    whoosh(out, 0.0, 0.9, 600.0, 2600.0, 1.2, 0.35, 0.4f, 242);
    double phase = 0.0;
    for (std::size_t i = 0; i < framesFor(0.85); ++i) {
        const double t = static_cast<double>(i) * kDt;
        const double hz = 900.0 * std::pow(2.2, t / 0.85) * (1.0 + 0.01 * std::sin(kTwoPi * 9.0 * t));
        phase += hz * kDt;
        const double env = softRise(t, 0.12) * (1.0 - softRise(t - 0.55, 0.3));
        out.add(frameAt(0.05) + static_cast<std::ptrdiff_t>(i),
                0.22f * static_cast<float>(env * std::sin(kTwoPi * phase)));
    }
    fadeOut(out, 0.15);
    return out;
}

Buffer explosion() {
    // A friendly burst: a round "poomf" that darkens quickly, then a shower of crackles and sparkles.
    Buffer out = effect(1.45);
    Rng rng(251);
    PinkNoise pink(rng);
    Biquad dark = Biquad::lowPass(1400.0, 0.8);
    for (std::size_t i = 0; i < framesFor(1.3); ++i) {
        const double t = static_cast<double>(i) * kDt;
        if (i % 16 == 0) {
            dark.retune(Biquad::lowPass(250.0 + 1200.0 * decay(t, 0.08), 0.8));
        }
        out.add(static_cast<std::ptrdiff_t>(i),
                2.2f * static_cast<float>(strike(t, 0.004, 0.16)) * dark.process(pink.next()));
    }
    hit(out, Instrument::Kick, 0.0, 36.0, 0.2, 0.8f, 252);
    for (int i = 0; i < 45; ++i) {
        // Crackles thin out as the shower falls.
        const double at = 0.12 + 1.1 * std::pow(rng.uniform(), 1.6);
        grain(out, at, rng.range(3000.0, 8000.0), 2.0, 0.003, static_cast<float>(rng.range(0.15, 0.45)),
              260 + i);
    }
    for (int i = 0; i < 5; ++i) {
        hit(out, Instrument::Glock, 0.15 + 0.12 * i, 91.0 + 3.0 * (i % 3), 0.1, 0.18f, 320 + i);
    }
    fadeOut(out, 0.3);
    return out;
}

Buffer bonus() {
    // A bonus: a fast sparkling run up a major arpeggio with a bell on top.
    Buffer out = effect(1.1);
    const double notes[] = {84.0, 88.0, 91.0, 96.0, 100.0};
    for (int i = 0; i < 5; ++i) {
        hit(out, Instrument::Glock, 0.055 * i, notes[i], 0.2, 0.6f, 331 + i);
    }
    hit(out, Instrument::Bell, 0.27, 96.0, 0.5, 0.45f, 337);
    hit(out, Instrument::Marimba, 0.0, 72.0, 0.2, 0.5f, 338);
    hit(out, Instrument::Marimba, 0.27, 84.0, 0.3, 0.5f, 339);
    for (int i = 0; i < 10; ++i) {
        grain(out, 0.25 + 0.06 * i, 9000.0, 3.0, 0.004, 0.12f, 340 + i);
    }
    fadeOut(out, 0.35);
    return out;
}

} // namespace

std::vector<Recipe> designEffects() {
    std::vector<Recipe> effects = {
        {"sfx_basket.mp3", basket},          {"sfx_card_flip.mp3", cardFlip},
        {"sfx_dice.mp3", diceLand},          {"sfx_drop.mp3", drop},
        {"sfx_game.mp3", gameStart},         {"sfx_memory.mp3", memoryWarning},
        {"sfx_menu_close.mp3", menuClose},   {"sfx_menu_open.mp3", menuOpen},
        {"sfx_push_button.mp3", pushButton}, {"sfx_spikes.mp3", spikes},
    };
    for (int i = 1; i <= 5; ++i) {
        effects.push_back({"sfx_step" + std::to_string(i) + ".mp3", [i] { return step(i); }});
    }
    const std::vector<Recipe> rest = {
        {"sfx_trans_in.mp3", transitionIn},
        {"sfx_trans_out.mp3", transitionOut},
        {"sfx_voice_win.mp3", voiceWin},
        {"sfx_whois.mp3", whoisStep},
        {"sfx_yes.mp3", yes},
        {"sfx_no.mp3", no},
        {"sfx_click.mp3", rollingDice},
        {"sfx_launch.mp3", launch},
        {"sfx_explosion.mp3", explosion},
        {"sfx_bonus.mp3", bonus},
    };
    effects.insert(effects.end(), rest.begin(), rest.end());
    return effects;
}

} // namespace assetgen::audio
