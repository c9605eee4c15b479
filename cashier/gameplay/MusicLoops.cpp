#include "cashier/gameplay/MusicLoops.h"

#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

namespace music_loops {

namespace {

using engine::Synth;

constexpr int Rate = engine::Audio::SampleRate;
constexpr int Bars = 8;
constexpr int BeatsABar = 4;
constexpr double kLoopRms = 0.1; // -20 dBFS

float Hz(int midi) {
    return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

// A score: notes laid on a beat grid into a loop of a whole number of bars.
// Written first, played into the loop afterwards, a few notes at a time if need be.
class Score {
public:
    explicit Score(int beatsAMinute) : beat_(int(std::lround(60.0 * Rate / beatsAMinute))) {}

    float At(float beats) const { return beats * float(beat_) / float(Rate); }
    size_t Samples() const { return size_t(beat_) * Bars * BeatsABar; }
    std::vector<std::variant<Synth::Tone, Synth::Noise>> notes;

    // A note held for `heldBeats` (0: left to ring), let go over a short release.
    void Tone(float beats, int midi, float amplitude, float attack, float decay,
              std::vector<Synth::Partial> partials, float detune = 1, float heldBeats = 0,
              float release = 0.12f) {
        notes.push_back(Synth::Tone{.start = At(beats),
                                    .frequency = Hz(midi) * detune,
                                    .amplitude = amplitude,
                                    .attack = attack,
                                    .decay = decay,
                                    .partials = std::move(partials),
                                    .hold = At(heldBeats),
                                    .release = release});
    }
    void Noise(float beats, float seconds, float amplitude, float centre, float q, float lowPass,
               uint32_t seed, float fallPower = 2) {
        notes.push_back(Synth::Noise{.start = At(beats),
                                     .duration = seconds,
                                     .amplitude = amplitude,
                                     .centre = centre,
                                     .q = q,
                                     .seed = seed,
                                     .lowPass = lowPass,
                                     .fallPower = fallPower});
    }

private:
    int beat_; // samples a beat
};

// The instruments, as partials over a note's frequency.
void Marimba(Score& s, float at, int midi, float amp) {
    s.Tone(at, midi, amp, 0.002f, 0.32f, {{1, 1, 1}, {3.93f, 0.22f, 0.25f}, {9.2f, 0.05f, 0.1f}});
}
void Pluck(Score& s, float at, int midi, float amp) {
    s.Tone(at, midi, amp, 0.001f, 0.28f,
           {{1, 1, 1}, {2, 0.5f, 0.6f}, {3, 0.28f, 0.4f}, {4, 0.14f, 0.3f}, {5, 0.07f, 0.2f}});
}
void Bass(Score& s, float at, int midi, float amp, float decay = 0.45f, float held = 1) {
    s.Tone(at, midi, amp, 0.006f, decay, {{1, 1, 1}, {2, 0.35f, 0.6f}, {3, 0.1f, 0.4f}}, 1, held);
}
void ElectricPiano(Score& s, float at, int midi, float amp, float held) {
    const std::vector<Synth::Partial> tine = {
        {1, 1, 1}, {2, 0.3f, 0.5f}, {3, 0.07f, 0.3f}, {7.0f, 0.02f, 0.1f}};
    s.Tone(at, midi, amp, 0.003f, 0.9f, tine, 0.9975f, held);
    s.Tone(at, midi, amp * 0.8f, 0.003f, 0.9f, tine, 1.0025f, held); // a slow beat: warmth
}
void Vibraphone(Score& s, float at, int midi, float amp) {
    s.Tone(at, midi, amp, 0.002f, 0.7f, {{1, 1, 1}, {4.0f, 0.12f, 0.3f}});
}
// Held for the bar, let go slowly into the next chord.
void Pad(Score& s, float at, int midi, float amp) {
    const std::vector<Synth::Partial> soft = {{1, 1, 1}, {2, 0.25f, 1}, {3, 0.08f, 1}};
    s.Tone(at, midi, amp, 0.35f, 2.0f, soft, 0.997f, float(BeatsABar), 0.3f);
    s.Tone(at, midi, amp, 0.35f, 2.0f, soft, 1.003f, float(BeatsABar), 0.3f);
}
void Celesta(Score& s, float at, int midi, float amp) {
    s.Tone(at, midi, amp, 0.002f, 0.6f, {{1, 1, 1}, {4.0f, 0.15f, 0.25f}, {10.0f, 0.03f, 0.1f}});
}
void Kick(Score& s, float at, float amp) {
    s.Tone(at, 31, amp, 0.002f, 0.09f, {{1, 1, 1}, {1.6f, 0.25f, 0.5f}}); // about 49 Hz
}

// I V vi IV, twice, the second time ending on the dominant: bright and simple.
Score Corner() {
    Score s(112);
    const std::array<int, Bars> roots = {60, 67, 69, 65, 60, 67, 65, 67};
    const std::array<bool, Bars> minor = {false, false, true, false, false, false, false, false};
    // The pluck's tune, an eighth note a step (-1: rest), over two bars; varied on repeats.
    const std::array<int, 16> tune = {76, -1, 79, 76, 74, -1, 72, -1,
                                      74, 76, -1, 79, 81, -1, 79, -1};
    for (int bar = 0; bar < Bars; ++bar) {
        const int r = roots[size_t(bar)];
        const int third = minor[size_t(bar)] ? 3 : 4;
        const std::array<int, 4> chord = {r, r + third, r + 7, r + 12};
        const std::array<int, 8> pattern = {0, 2, 1, 2, 3, 2, 1, 2};
        for (int e = 0; e < 8; ++e) {
            const float at = float(bar * BeatsABar) + 0.5f * float(e);
            Marimba(s, at, chord[size_t(pattern[size_t(e)])], e % 2 == 0 ? 0.22f : 0.16f);
            if (e % 2 == 1)
                s.Noise(at, 0.05f, 0.035f, 5500, 1.2f, 9000, uint32_t(100 + bar * 8 + e));
        }
        // An octave above a real bass: a phone's speaker gives nothing under 150 Hz or so.
        Bass(s, float(bar * BeatsABar), r - 12, 0.36f);
        Bass(s, float(bar * BeatsABar) + 2, r - 5, 0.28f);
        for (int e = 0; e < 8; ++e) {
            int note = tune[size_t((bar % 2) * 8 + e)];
            if (note < 0) continue;
            if (bar >= 4) note += bar % 2 == 0 ? 0 : -3; // the answer, a little lower
            Pluck(s, float(bar * BeatsABar) + 0.5f * float(e), note, 0.2f);
        }
    }
    return s;
}

// Fmaj7 Dm7 Bbmaj7 C7, twice: a warm piano on the one and the and-of-two,
// a walking bass, a vibraphone tune, brushes.
Score Market() {
    Score s(96);
    const std::array<std::array<int, 4>, 4> chords = {
        {{65, 69, 72, 76}, {62, 65, 69, 72}, {58, 62, 65, 69}, {60, 64, 67, 70}}};
    const std::array<std::array<int, 4>, 4> walks = {
        {{41, 45, 48, 50}, {38, 41, 45, 46}, {34, 38, 41, 43}, {36, 40, 43, 40}}};
    const std::array<int, 16> tune = {77, -1, 76, -1, 74, 72, -1, -1,
                                      74, -1, 72, 70, 69, -1, 67, -1};
    for (int bar = 0; bar < Bars; ++bar) {
        const float one = float(bar * BeatsABar);
        const auto& chord = chords[size_t(bar % 4)];
        for (int note : chord) {
            ElectricPiano(s, one, note, 0.1f, 1.4f);
            ElectricPiano(s, one + 1.5f, note, 0.06f, 2.4f);
        }
        for (int b = 0; b < 4; ++b)
            Bass(s, one + float(b), walks[size_t(bar % 4)][size_t(b)] + 12, 0.3f, 0.35f, 0.9f);
        Kick(s, one, 0.3f);
        Kick(s, one + 2, 0.24f);
        s.Noise(one + 1, 0.14f, 0.07f, 2400, 0.7f, 6000, uint32_t(200 + bar), 1.5f);
        s.Noise(one + 3, 0.14f, 0.07f, 2400, 0.7f, 6000, uint32_t(300 + bar), 1.5f);
        if (bar % 2 == 1 || bar >= 4)
            for (int e = 0; e < 8; ++e) {
                const int note = tune[size_t((bar % 2) * 8 + e)];
                if (note >= 0) Vibraphone(s, one + 0.5f * float(e), note, 0.16f);
            }
    }
    return s;
}

// Dm9 Bbmaj7 Gm9 A7sus4, twice: slow pads, a deep bass, a sparse celesta, hats.
Score Boutique() {
    Score s(84);
    const std::array<std::array<int, 5>, 4> chords = {
        {{62, 65, 69, 72, 76}, {58, 62, 65, 69, 74}, {55, 58, 62, 65, 69}, {57, 62, 64, 67, 69}}};
    const std::array<int, 4> roots = {38, 34, 31, 33};
    const std::array<int, 8> tune = {81, -1, 77, 76, -1, 74, -1, 72};
    for (int bar = 0; bar < Bars; ++bar) {
        const float one = float(bar * BeatsABar);
        for (int note : chords[size_t(bar % 4)])
            Pad(s, one, note, 0.055f);
        Bass(s, one, roots[size_t(bar % 4)] + 12, 0.36f, 1.1f, 2.4f);
        Bass(s, one + 2.5f, roots[size_t(bar % 4)] + 24, 0.18f, 0.5f, 1.4f);
        for (int e = 0; e < 8; ++e)
            s.Noise(one + 0.5f * float(e), 0.03f, e % 2 ? 0.03f : 0.02f, 7500, 1.5f, 12000,
                    uint32_t(400 + bar * 8 + e));
        s.Noise(one + 3, 0.02f, 0.08f, 1800, 2, 5000, uint32_t(500 + bar)); // the rim
        for (int e = 0; e < 8; ++e) {
            const int note = tune[size_t(e)];
            if (note >= 0 && (bar % 2 == 1 ? e >= 4 : e < 4))
                Celesta(s, one + 0.5f * float(e), note - (bar >= 4 ? 2 : 0), 0.14f);
        }
    }
    return s;
}

} // namespace

const char* Name(Shop shop) {
    switch (shop) {
    case Shop::Market:
        return "music-market";
    case Shop::Boutique:
        return "music-boutique";
    case Shop::Corner:
        break;
    }
    return "music-corner";
}

const std::vector<const char*>& Names() {
    static const std::vector<const char*> names = {Name(Shop::Corner), Name(Shop::Market),
                                                   Name(Shop::Boutique)};
    return names;
}

namespace {
Score ScoreOf(Shop shop) {
    switch (shop) {
    case Shop::Market:
        return Market();
    case Shop::Boutique:
        return Boutique();
    case Shop::Corner:
        break;
    }
    return Corner();
}
} // namespace

struct Maker::Written {
    Score score;
};

Maker::Maker(Shop shop)
    : shop_(shop), written_(std::make_unique<Written>(Written{ScoreOf(shop)})),
      synth_(Synth::Loop(Rate, written_->score.Samples())) {}

Maker::~Maker() = default;

// A partial rings until it has fallen to the synth's floor (-80 dBFS), at most a turn.
double Maker::Work(const Synth::Tone& tone, size_t loopSamples) {
    const double fall = std::log(std::max(1.0, double(tone.amplitude) / 1e-4));
    const double seconds =
        tone.hold > 0 ? tone.hold + std::min(tone.decay, tone.release) * fall : tone.decay * fall;
    return double(tone.partials.size()) * std::min(double(loopSamples), seconds * Rate);
}

// Noise costs a few filters a sample.
double Maker::Work(const Synth::Noise& noise, size_t loopSamples) {
    return 4 * std::min(double(loopSamples), double(noise.duration) * Rate);
}

bool Maker::Step(double work) {
    const auto& notes = written_->score.notes;
    const size_t loop = written_->score.Samples();
    double done = 0;
    while (next_ < notes.size() && done < work)
        std::visit(
            [&](const auto& note) {
                synth_.Add(note);
                done += Work(note, loop);
            },
            notes[next_++]);
    return Done();
}

bool Maker::Done() const {
    return next_ >= written_->score.notes.size();
}

// Every shop's loop at one loudness (its mean square), its peaks well below full scale.
engine::AudioClip Maker::Take() {
    engine::AudioClip clip = synth_.FinishLoop(0.5f);
    double sum = 0;
    for (float x : clip.samples)
        sum += double(x) * x;
    const double rms = std::sqrt(sum / double(std::max<size_t>(1, clip.samples.size())));
    const float scale = rms > 0 ? std::min(float(kLoopRms / rms), 0.7f / 0.5f) : 1.0f;
    for (float& x : clip.samples)
        x *= scale;
    return clip;
}

engine::AudioClip Make(Shop shop) {
    Maker maker(shop);
    maker.Step(1e300);
    return maker.Take();
}

int Find(engine::Audio& audio, Shop shop) {
    if (const int id = audio.FindClip(Name(shop)); id >= 0) return id;
    return audio.AddClip(Name(shop), Make(shop));
}

} // namespace music_loops
