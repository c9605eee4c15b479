#include "cashier/gameplay/SoundCues.h"

#include "engine/audio/Synth.h"

#include <cmath>

namespace sound_cues {

namespace {

using engine::Synth;

constexpr int Rate = engine::Audio::SampleRate;

// A small metal disc rings at inharmonic modes; the higher ones die first.
const std::vector<Synth::Partial> kDisc = {
    {1.00f, 1.00f, 1.0f}, {2.76f, 0.55f, 0.6f}, {5.40f, 0.30f, 0.35f}, {8.93f, 0.15f, 0.2f}};
// A bell: near-harmonic partials, the hum below the strike.
const std::vector<Synth::Partial> kBell = {{1.0f, 1.0f, 1.0f},
                                           {2.0f, 0.45f, 0.7f},
                                           {3.01f, 0.2f, 0.45f},
                                           {0.5f, 0.15f, 1.3f},
                                           {4.17f, 0.08f, 0.3f}};

float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, float(semitonesFromA4) / 12.0f);
}

// Two coins strike each other, then one settles: three short rings and a tick.
engine::AudioClip MakeClink() {
    Synth s(Rate, 0.35f);
    s.Add(
        Synth::Noise{.start = 0, .duration = 0.006f, .amplitude = 0.4f, .centre = 6000, .q = 0.8f});
    s.Add(Synth::Tone{
        .start = 0, .frequency = 2350, .amplitude = 0.5f, .decay = 0.07f, .partials = kDisc});
    s.Add(Synth::Tone{
        .start = 0.045f, .frequency = 3100, .amplitude = 0.35f, .decay = 0.05f, .partials = kDisc});
    s.Add(Synth::Tone{
        .start = 0.11f, .frequency = 2600, .amplitude = 0.2f, .decay = 0.04f, .partials = kDisc});
    return s.Finish(0.55f);
}

// Paper: crackles of bright noise scattered over a fifth of a second.
engine::AudioClip MakeRustle() {
    Synth s(Rate, 0.26f);
    s.Add(Synth::Noise{.start = 0,
                       .duration = 0.22f,
                       .amplitude = 0.5f,
                       .centre = 4200,
                       .q = 0.7f,
                       .grains = 22,
                       .grainLength = 0.011f,
                       .seed = 7});
    s.Add(Synth::Noise{.start = 0.01f,
                       .duration = 0.18f,
                       .amplitude = 0.25f,
                       .centre = 1800,
                       .q = 1.2f,
                       .grains = 9,
                       .grainLength = 0.02f,
                       .seed = 11});
    return s.Finish(0.4f);
}

// A soft, woody press.
engine::AudioClip MakeTap() {
    Synth s(Rate, 0.09f);
    s.Add(
        Synth::Noise{.start = 0, .duration = 0.012f, .amplitude = 0.5f, .centre = 2200, .q = 1.5f});
    s.Add(Synth::Tone{.start = 0,
                      .frequency = 820,
                      .amplitude = 0.6f,
                      .attack = 0.001f,
                      .decay = 0.018f,
                      .partials = {{1, 1, 1}, {2.3f, 0.3f, 0.5f}}});
    return s.Finish(0.5f);
}

// The till: two bright bell notes, a fourth apart, rising.
engine::AudioClip MakeChime() {
    Synth s(Rate, 0.8f);
    s.Add(Synth::Tone{.start = 0,
                      .frequency = Note(19),
                      .amplitude = 0.5f,
                      .decay = 0.16f,
                      .partials = kBell}); // E6
    s.Add(Synth::Tone{.start = 0.085f,
                      .frequency = Note(24),
                      .amplitude = 0.55f,
                      .decay = 0.28f,
                      .partials = kBell}); // A6
    return s.Finish(0.5f);
}

// A rising major arpeggio, the last note held, with a sparkle over it.
engine::AudioClip MakeJingle() {
    Synth s(Rate, 1.6f);
    const int notes[] = {3, 7, 10, 15}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        s.Add(Synth::Tone{.start = 0.11f * float(i),
                          .frequency = Note(notes[i]),
                          .amplitude = last ? 0.55f : 0.45f,
                          .decay = last ? 0.45f : 0.18f,
                          .partials = kBell});
        s.Add(Synth::Tone{.start = 0.11f * float(i),
                          .frequency = Note(notes[i] + 12),
                          .amplitude = 0.15f,
                          .decay = 0.12f,
                          .partials = kBell});
    }
    s.Add(Synth::Noise{.start = 0.33f,
                       .duration = 0.6f,
                       .amplitude = 0.12f,
                       .centre = 9000,
                       .q = 2,
                       .grains = 18,
                       .grainLength = 0.008f,
                       .seed = 3});
    return s.Finish(0.6f);
}

} // namespace

void Make(engine::Audio& audio) {
    if (audio.FindClip(Jingle) >= 0) return;
    audio.AddClip(Clink, MakeClink());
    audio.AddClip(Rustle, MakeRustle());
    audio.AddClip(Tap, MakeTap());
    audio.AddClip(Chime, MakeChime());
    audio.AddClip(Jingle, MakeJingle());
}

} // namespace sound_cues
