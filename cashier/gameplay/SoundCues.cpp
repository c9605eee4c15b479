#include "cashier/gameplay/SoundCues.h"

#include "engine/audio/Synth.h"

#include <cmath>

namespace sound_cues {

namespace {

using engine::Synth;

constexpr int Rate = engine::Audio::SampleRate;

// The free modes of a thin metal disc, as ratios of its lowest: (2,0), (0,1),
// (3,0), (1,1), (4,0), (2,1). None is a whole multiple of another: metal, not a string.
const std::vector<float> kDisc = {1.00f, 1.73f, 2.33f, 3.91f, 4.11f, 6.30f};
// A tuned bell, as ratios of its prime: hum, prime, tierce (a minor third), quint,
// nominal, superquint. The tierce is what makes it a bell and not a chime.
const std::vector<float> kBell = {0.502f, 1.0f, 1.183f, 1.506f, 2.0f, 2.51f};
// A glockenspiel bar (a free bar's modes), for the jingle's and the chime's sparkle.
const std::vector<float> kBar = {1.0f, 2.76f, 5.40f};

float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, float(semitonesFromA4) / 12.0f);
}

// A few percent, different for every take and partial, the same every run.
float Jitter(int variant, int partial, float spread) {
    const uint32_t h = uint32_t(variant * 7919 + partial * 104729 + 13) * 2654435761u;
    return spread * (float(h >> 8) / float(1u << 24) * 2 - 1);
}

struct CoinSize {
    float ring;  // the lowest mode, Hz
    float decay; // seconds for the ring to fall by e, on a pile
    float knock; // the counter's answer under it, Hz
};

// A coin lands. Struck metal: a short noise strike, then the disc's modes ring
// out, the higher ones dying first. On wood the counter damps it (short, its top
// modes weak, a knock of the board under it); on coins it rings on, brighter, and
// the coins it hits answer with a rattle of small clinks.
engine::AudioClip MakeCoin(const CoinSize& size, bool onCoins, int variant) {
    const float v = float(variant);
    const float ring = size.ring * (1 + Jitter(variant, 0, 0.04f));
    const float decay = size.decay * (onCoins ? 1.0f : 0.4f) * (1 + Jitter(variant, 9, 0.15f));
    // Amplitudes and decays of the modes: on wood the board takes the top ones.
    const float wood[] = {1.0f, 0.45f, 0.3f, 0.1f, 0.08f, 0.03f};
    const float pile[] = {1.0f, 0.7f, 0.55f, 0.4f, 0.35f, 0.2f};
    const float dies[] = {1.0f, 0.75f, 0.6f, 0.45f, 0.4f, 0.3f};
    std::vector<Synth::Partial> modes;
    for (size_t k = 0; k < kDisc.size(); ++k)
        modes.push_back({kDisc[k] * (1 + Jitter(variant, int(k) + 1, 0.012f)),
                         onCoins ? pile[k] : wood[k], dies[k]});
    Synth s(Rate, 1.6f);
    s.Add(Synth::Noise{.start = 0,
                       .duration = onCoins ? 0.006f : 0.012f,
                       .amplitude = onCoins ? 0.5f : 0.4f,
                       .centre = onCoins ? 4200 - 300 * v : 1400 + 150 * v,
                       .q = 0.8f,
                       .seed = uint32_t(17 + variant),
                       .lowPass = onCoins ? 9000.0f : 3000.0f});
    s.Add(Synth::Tone{.start = 0.001f,
                      .frequency = ring,
                      .amplitude = 0.5f,
                      .attack = 0.0006f,
                      .decay = decay,
                      .partials = modes});
    if (onCoins) {
        // The rattle: the coins underneath, struck in turn, smaller and sooner dead.
        for (int k = 0; k < 3; ++k)
            s.Add(Synth::Tone{.start = 0.014f + 0.011f * float(k) + 0.006f * v,
                              .frequency =
                                  ring * (1.12f + 0.09f * float(k) + Jitter(variant, k, 0.03f)),
                              .amplitude = 0.2f - 0.05f * float(k),
                              .attack = 0.0006f,
                              .decay = decay * 0.35f,
                              .partials = modes});
    } else {
        // The board's thud, and often a second, softer touch as the coin settles flat.
        s.Add(Synth::Tone{.start = 0,
                          .frequency = size.knock * (1 + Jitter(variant, 7, 0.1f)),
                          .amplitude = 0.45f,
                          .attack = 0.001f,
                          .decay = 0.02f,
                          .partials = {{1, 1, 1}, {2.3f, 0.3f, 0.6f}}});
        s.Add(Synth::Tone{.start = 0.03f + 0.012f * v,
                          .frequency = ring * 1.01f,
                          .amplitude = 0.15f,
                          .attack = 0.0006f,
                          .decay = decay * 0.6f,
                          .partials = modes});
    }
    return s.Finish(0.5f);
}

// A note lands flat on the pile: a soft slap with its body in the low mids, a
// papery snap over it and a whisper of crackle, nothing of it far above 5 kHz.
engine::AudioClip MakePaper(int variant) {
    const float v = float(variant);
    Synth s(Rate, 0.4f);
    s.Add(Synth::Noise{.start = 0,
                       .duration = 0.07f,
                       .amplitude = 0.6f,
                       .centre = 480 + 60 * v,
                       .q = 0.9f,
                       .seed = uint32_t(5 + variant),
                       .lowPass = 2200,
                       .fallPower = 3});
    s.Add(Synth::Noise{.start = 0.002f,
                       .duration = 0.03f,
                       .amplitude = 0.32f,
                       .centre = 1700 + 180 * v,
                       .q = 1.1f,
                       .seed = uint32_t(9 + variant),
                       .lowPass = 4500,
                       .fallPower = 2});
    s.Add(Synth::Tone{.start = 0,
                      .frequency = 115 + 10 * v,
                      .amplitude = 0.22f,
                      .attack = 0.002f,
                      .decay = 0.018f});
    s.Add(Synth::Noise{.start = 0.02f,
                       .duration = 0.09f,
                       .amplitude = 0.08f,
                       .centre = 2600,
                       .q = 1,
                       .grains = 3,
                       .grainLength = 0.008f,
                       .seed = uint32_t(31 + variant),
                       .lowPass = 5000});
    return s.Finish(0.45f);
}

// Notes tumbling through the air: a few soft flaps that swell and fade, low and dull.
engine::AudioClip MakeFlutter() {
    Synth s(Rate, 0.8f);
    s.Add(Synth::Noise{.start = 0,
                       .duration = 0.5f,
                       .amplitude = 0.3f,
                       .centre = 1300,
                       .q = 0.9f,
                       .grains = 7,
                       .grainLength = 0.035f,
                       .seed = 21,
                       .lowPass = 3500});
    s.Add(Synth::Noise{.start = 0.05f,
                       .duration = 0.45f,
                       .amplitude = 0.15f,
                       .centre = 600,
                       .q = 0.7f,
                       .grains = 1,
                       .grainLength = 0.45f,
                       .seed = 23,
                       .lowPass = 2000});
    return s.Finish(0.25f);
}

// A soft, woody press.
engine::AudioClip MakeTap() {
    Synth s(Rate, 0.2f);
    s.Add(Synth::Noise{.start = 0,
                       .duration = 0.012f,
                       .amplitude = 0.5f,
                       .centre = 1600,
                       .q = 1.2f,
                       .lowPass = 4000});
    s.Add(Synth::Tone{.start = 0,
                      .frequency = 720,
                      .amplitude = 0.6f,
                      .attack = 0.001f,
                      .decay = 0.02f,
                      .partials = {{1, 1, 1}, {2.6f, 0.3f, 0.5f}}});
    return s.Finish(0.4f);
}

std::vector<Synth::Partial> Partials(const std::vector<float>& ratios,
                                     const std::vector<float>& amplitudes,
                                     const std::vector<float>& decays) {
    std::vector<Synth::Partial> out;
    for (size_t k = 0; k < ratios.size(); ++k)
        out.push_back({ratios[k], amplitudes[k], decays[k]});
    return out;
}

// A bell's voice: the hum rings longest, the nominal is the strike heard first.
std::vector<Synth::Partial> BellPartials() {
    return Partials(kBell, {0.35f, 0.55f, 0.6f, 0.25f, 0.9f, 0.3f},
                    {1.4f, 1.0f, 0.8f, 0.6f, 0.7f, 0.4f});
}

// An upgrade: two small bell strokes a fourth apart, rising, over the coins.
engine::AudioClip MakeChime() {
    Synth s(Rate, 4.0f);
    s.Add(Synth::Tone{.start = 0,
                      .frequency = Note(12), // A5's prime
                      .amplitude = 0.5f,
                      .decay = 0.22f,
                      .partials = BellPartials()});
    s.Add(Synth::Tone{.start = 0.085f,
                      .frequency = Note(17),
                      .amplitude = 0.55f,
                      .decay = 0.3f,
                      .partials = BellPartials()});
    return s.Finish(0.5f);
}

// The till: the drawer's clack, then its bell rings out.
engine::AudioClip MakeBell() {
    Synth s(Rate, 6.0f);
    s.Add(Synth::Noise{.start = 0,
                       .duration = 0.03f,
                       .amplitude = 0.4f,
                       .centre = 1200,
                       .q = 1.1f,
                       .lowPass = 4000});
    s.Add(Synth::Noise{.start = 0.045f,
                       .duration = 0.02f,
                       .amplitude = 0.3f,
                       .centre = 2000,
                       .q = 1.3f,
                       .lowPass = 5000});
    s.Add(Synth::Tone{.start = 0.06f,
                      .frequency = Note(12), // prime A5, hum an octave under it
                      .amplitude = 0.55f,
                      .attack = 0.001f,
                      .decay = 0.55f,
                      .partials = BellPartials()});
    // A second stroke of the clapper, softer, as the bell swings back.
    s.Add(Synth::Tone{.start = 0.24f,
                      .frequency = Note(12),
                      .amplitude = 0.25f,
                      .attack = 0.001f,
                      .decay = 0.45f,
                      .partials = BellPartials()});
    return s.Finish(0.55f);
}

// The sweep: air pushed along for as long as the money slides (1.25 s), a band
// of noise gliding up as the broom speeds up and down as it falls away.
engine::AudioClip MakeWhoosh() {
    Synth s(Rate, 1.8f);
    s.Add(Synth::Noise{.start = 0,
                       .duration = 0.8f,
                       .amplitude = 0.45f,
                       .centre = 320,
                       .q = 1.3f,
                       .grains = 1,
                       .grainLength = 0.8f,
                       .seed = 31,
                       .centreEnd = 1700,
                       .lowPass = 4000});
    s.Add(Synth::Noise{.start = 0.55f,
                       .duration = 0.7f,
                       .amplitude = 0.35f,
                       .centre = 1600,
                       .q = 1.3f,
                       .grains = 1,
                       .grainLength = 0.7f,
                       .seed = 37,
                       .centreEnd = 500,
                       .lowPass = 4000});
    return s.Finish(0.4f);
}

// The hand-over: the product is lifted with a soft swish of air and, its one
// second's flight later, set down on the counter with a low knock of card on wood.
engine::AudioClip MakeHandOver() {
    Synth s(Rate, 1.5f);
    s.Add(Synth::Noise{.start = 0,
                       .duration = 0.35f,
                       .amplitude = 0.25f,
                       .centre = 500,
                       .q = 1.2f,
                       .grains = 1,
                       .grainLength = 0.35f,
                       .seed = 43,
                       .centreEnd = 1300,
                       .lowPass = 3000});
    s.Add(Synth::Tone{.start = 1.0f,
                      .frequency = 150,
                      .amplitude = 0.6f,
                      .attack = 0.003f,
                      .decay = 0.05f,
                      .partials = {{1, 1, 1}, {2.1f, 0.35f, 0.6f}}});
    s.Add(Synth::Noise{.start = 1.0f,
                       .duration = 0.04f,
                       .amplitude = 0.3f,
                       .centre = 600,
                       .q = 0.9f,
                       .seed = 41,
                       .lowPass = 2500});
    return s.Finish(0.45f);
}

// A rising major arpeggio on a glockenspiel, the top note a small bell, held.
engine::AudioClip MakeJingle() {
    Synth s(Rate, 4.8f);
    const int notes[] = {3, 7, 10, 15}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        s.Add(Synth::Tone{.start = 0.11f * float(i),
                          .frequency = Note(notes[i]),
                          .amplitude = last ? 0.5f : 0.45f,
                          .decay = last ? 0.5f : 0.22f,
                          .partials = Partials(kBar, {1, 0.25f, 0.08f}, {1, 0.4f, 0.2f})});
    }
    s.Add(Synth::Tone{.start = 0.33f,
                      .frequency = Note(3), // prime C5, its nominal the C6 above
                      .amplitude = 0.3f,
                      .decay = 0.4f,
                      .partials = BellPartials()});
    s.Add(Synth::Noise{.start = 0.33f,
                       .duration = 0.6f,
                       .amplitude = 0.08f,
                       .centre = 6000,
                       .q = 2,
                       .grains = 12,
                       .grainLength = 0.008f,
                       .seed = 3,
                       .lowPass = 9000});
    return s.Finish(0.6f);
}

const std::array<const CoinSet*, 6> kCoinSets = {&SmallCoinOnWood,  &SmallCoinOnCoins,
                                                 &MediumCoinOnWood, &MediumCoinOnCoins,
                                                 &BigCoinOnWood,    &BigCoinOnCoins};

} // namespace

const CoinSet& Coin(int size, bool onCoins) {
    const int s = size < 0 ? 0 : size > 2 ? 2 : size;
    return *kCoinSets[size_t(2 * s + (onCoins ? 1 : 0))];
}

const std::vector<float>& DiscRatios() {
    return kDisc;
}

const std::vector<float>& BellRatios() {
    return kBell;
}

const std::vector<const char*>& Names() {
    static const std::vector<const char*> names = [] {
        std::vector<const char*> all;
        for (const CoinSet* set : kCoinSets)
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
    const CoinSize sizes[] = {{1750, 0.06f, 260}, {1350, 0.09f, 210}, {1000, 0.13f, 170}};
    for (int size = 0; size < 3; ++size)
        for (bool onCoins : {false, true})
            for (int v = 0; v < CoinVariants; ++v)
                audio.AddClip(Coin(size, onCoins)[size_t(v)], MakeCoin(sizes[size], onCoins, v));
    for (int v = 0; v < int(Paper.size()); ++v)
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
