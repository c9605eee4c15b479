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

// One coin lands: the tick of the edge on wood, then the disc rings briefly;
// a flat coin often touches twice, the second touch softer. `variant` moves
// the ring and the second touch, so that three of a size never sound alike.
engine::AudioClip MakeCoin(float ring, float decay, int variant) {
    const float v = float(variant);
    Synth s(Rate, 1.0f);
    s.Add(Synth::Noise{.start = 0,
                       .duration = 0.008f,
                       .amplitude = 0.35f,
                       .centre = 5200 - 500 * v,
                       .q = 0.9f,
                       .seed = uint32_t(17 + variant)});
    s.Add(Synth::Tone{.start = 0,
                      .frequency = ring * (1 + 0.035f * (v - 1)),
                      .amplitude = 0.5f,
                      .attack = 0.0008f,
                      .decay = decay,
                      .partials = kDisc});
    s.Add(Synth::Tone{.start = 0.028f + 0.017f * v,
                      .frequency = ring * (1.07f + 0.02f * v),
                      .amplitude = 0.18f,
                      .attack = 0.0008f,
                      .decay = decay * 0.6f,
                      .partials = kDisc});
    return s.Finish(0.5f);
}

// A note lands flat: a soft, dull slap of paper with a little crackle after it.
engine::AudioClip MakePaper(int variant) {
    Synth s(Rate, 0.3f);
    s.Add(Synth::Noise{.start = 0,
                       .duration = 0.07f,
                       .amplitude = 0.5f,
                       .centre = 1300 + 300 * float(variant),
                       .q = 0.8f,
                       .grains = 1,
                       .grainLength = 0.05f,
                       .seed = uint32_t(5 + variant)});
    s.Add(Synth::Noise{.start = 0.015f,
                       .duration = 0.12f,
                       .amplitude = 0.18f,
                       .centre = 3600,
                       .q = 0.9f,
                       .grains = 5,
                       .grainLength = 0.01f,
                       .seed = uint32_t(9 + variant)});
    return s.Finish(0.4f);
}

// Paper tumbling through the air: soft crackles that swell and fade.
engine::AudioClip MakeFlutter() {
    Synth s(Rate, 0.7f);
    s.Add(Synth::Noise{.start = 0,
                       .duration = 0.55f,
                       .amplitude = 0.3f,
                       .centre = 2600,
                       .q = 0.8f,
                       .grains = 14,
                       .grainLength = 0.03f,
                       .seed = 21});
    s.Add(Synth::Noise{.start = 0.05f,
                       .duration = 0.5f,
                       .amplitude = 0.15f,
                       .centre = 900,
                       .q = 0.7f,
                       .grains = 1,
                       .grainLength = 0.5f,
                       .seed = 23});
    return s.Finish(0.3f);
}

// A soft, woody press.
engine::AudioClip MakeTap() {
    Synth s(Rate, 0.2f);
    s.Add(
        Synth::Noise{.start = 0, .duration = 0.012f, .amplitude = 0.5f, .centre = 2200, .q = 1.5f});
    s.Add(Synth::Tone{.start = 0,
                      .frequency = 820,
                      .amplitude = 0.6f,
                      .attack = 0.001f,
                      .decay = 0.018f,
                      .partials = {{1, 1, 1}, {2.3f, 0.3f, 0.5f}}});
    return s.Finish(0.4f);
}

// An upgrade: two bright bell notes, a fourth apart, rising; high above the
// coins and the tap, so that it is heard over them.
engine::AudioClip MakeChime() {
    Synth s(Rate, 3.0f);
    s.Add(Synth::Tone{
        .start = 0, .frequency = Note(22), .amplitude = 0.5f, .decay = 0.16f, .partials = kBell});
    s.Add(Synth::Tone{.start = 0.085f,
                      .frequency = Note(27),
                      .amplitude = 0.55f,
                      .decay = 0.28f,
                      .partials = kBell});
    return s.Finish(0.5f);
}

// The till: the drawer's clack, then its bell rings out.
engine::AudioClip MakeBell() {
    Synth s(Rate, 3.6f);
    s.Add(
        Synth::Noise{.start = 0, .duration = 0.03f, .amplitude = 0.4f, .centre = 1800, .q = 1.1f});
    s.Add(Synth::Noise{
        .start = 0.045f, .duration = 0.02f, .amplitude = 0.3f, .centre = 2600, .q = 1.3f});
    s.Add(Synth::Tone{.start = 0.06f,
                      .frequency = Note(27), // C7
                      .amplitude = 0.55f,
                      .attack = 0.001f,
                      .decay = 0.38f,
                      .partials = kBell});
    s.Add(Synth::Tone{.start = 0.06f,
                      .frequency = Note(27) * 1.006f, // a second bell a hair apart: it shimmers
                      .amplitude = 0.3f,
                      .attack = 0.001f,
                      .decay = 0.3f,
                      .partials = kBell});
    return s.Finish(0.55f);
}

// The sweep: air pushed along for as long as the money slides (1.25 s),
// rising in pitch as the broom speeds up and falling away.
engine::AudioClip MakeWhoosh() {
    Synth s(Rate, 1.8f);
    const float centres[] = {500, 700, 950, 1250, 1500, 1200, 900};
    for (int i = 0; i < 7; ++i)
        s.Add(Synth::Noise{.start = 0.13f * float(i),
                           .duration = 0.45f,
                           .amplitude = i == 4 ? 0.45f : 0.3f,
                           .centre = centres[i],
                           .q = 1.4f,
                           .grains = 1,
                           .grainLength = 0.45f,
                           .seed = uint32_t(31 + i)});
    return s.Finish(0.4f);
}

// The hand-over: the product is lifted with a soft swish of air and, its one
// second's flight later, set down on the counter with a low knock of card on wood.
engine::AudioClip MakeHandOver() {
    Synth s(Rate, 1.5f);
    s.Add(Synth::Noise{.start = 0,
                       .duration = 0.35f,
                       .amplitude = 0.25f,
                       .centre = 800,
                       .q = 1.2f,
                       .grains = 1,
                       .grainLength = 0.35f,
                       .seed = 43});
    s.Add(Synth::Tone{.start = 1.0f,
                      .frequency = 150,
                      .amplitude = 0.6f,
                      .attack = 0.003f,
                      .decay = 0.05f,
                      .partials = {{1, 1, 1}, {2.1f, 0.35f, 0.6f}}});
    s.Add(Synth::Noise{
        .start = 1.0f, .duration = 0.04f, .amplitude = 0.3f, .centre = 600, .q = 0.9f, .seed = 41});
    return s.Finish(0.45f);
}

// A rising major arpeggio, the last note held, with a sparkle over it.
engine::AudioClip MakeJingle() {
    Synth s(Rate, 4.8f);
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

const std::vector<const char*>& Names() {
    static const std::vector<const char*> names = [] {
        std::vector<const char*> all;
        for (const auto* set : {&SmallCoin, &MediumCoin, &BigCoin})
            all.insert(all.end(), set->begin(), set->end());
        all.insert(all.end(), Paper.begin(), Paper.end());
        all.insert(all.end(), {Flutter, Tap, Chime, Bell, Whoosh, HandOver, Jingle});
        return all;
    }();
    return names;
}

void Make(engine::Audio& audio) {
    if (audio.FindClip(Jingle) >= 0) return;
    // A small coin rings high and short, a big one lower and longer.
    const struct {
        const std::array<const char*, 3>& names;
        float ring, decay;
    } coins[] = {{SmallCoin, 3300, 0.045f}, {MediumCoin, 2600, 0.06f}, {BigCoin, 2050, 0.08f}};
    for (const auto& c : coins)
        for (int v = 0; v < 3; ++v)
            audio.AddClip(c.names[size_t(v)], MakeCoin(c.ring, c.decay, v));
    for (int v = 0; v < 2; ++v)
        audio.AddClip(Paper[size_t(v)], MakePaper(v));
    audio.AddClip(Flutter, MakeFlutter());
    audio.AddClip(Tap, MakeTap());
    audio.AddClip(Chime, MakeChime());
    audio.AddClip(Bell, MakeBell());
    audio.AddClip(Whoosh, MakeWhoosh());
    audio.AddClip(HandOver, MakeHandOver());
    audio.AddClip(Jingle, MakeJingle()); // last: its presence says all are made
}

} // namespace sound_cues
