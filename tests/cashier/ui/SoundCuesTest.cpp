// Every cue the game makes, as made: it rises from silence, dies away before
// its end instead of being cut, and leaves the mix room below full scale.
#include "cashier/gameplay/SoundCues.h"
#include "engine/audio/SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

float Db(float x) {
    return x > 0 ? 20 * std::log10(x) : -200.0f;
}

} // namespace

TEST(SoundCues, EveryCueStartsAndEndsInSilenceWithItsTailWhole) {
    engine::Audio audio;
    sound_cues::Make(audio);
    ASSERT_GE(sound_cues::Names().size(), 16u);
    const size_t ms = engine::Audio::SampleRate / 1000;
    for (const char* name : sound_cues::Names()) {
        SCOPED_TRACE(name);
        const engine::AudioClip* clip = audio.Clip(audio.FindClip(name));
        ASSERT_TRUE(clip);
        const auto& s = clip->samples;
        ASSERT_GT(s.size(), 20 * ms);
        const float peak = Peak(s, 0, s.size());
        EXPECT_GT(Db(peak), -20.0f) << "heard at all";
        EXPECT_LE(Db(peak), -1.0f) << "room below full scale";
        EXPECT_LT(Db(std::abs(s.front())), -50.0f) << "starts from silence";
        // The first half millisecond rises: no cue starts on a step.
        EXPECT_LT(Peak(s, 0, ms / 2), 0.5f * peak);
        const size_t end = s.size();
        EXPECT_LT(Db(Peak(s, end - 5 * ms, end)), -50.0f) << "the last 5 ms are silent";
        EXPECT_LT(Db(Peak(s, end - 10 * ms, end - 5 * ms)), -50.0f)
            << "the sound had died away: its tail was not cut and faded";
    }
}

TEST(SoundCues, MadeOnceARun) {
    engine::Audio audio;
    sound_cues::Make(audio);
    const int bell = audio.FindClip(sound_cues::Bell);
    sound_cues::Make(audio);
    EXPECT_EQ(audio.FindClip(sound_cues::Bell), bell);
    EXPECT_NE(audio.FindClip(sound_cues::SmallCoinOnWood[0]),
              audio.FindClip(sound_cues::SmallCoinOnWood[1]));
}

// What each cue is like, heard by numbers from its samples.
namespace {

namespace sa = engine::sound_analysis;

const engine::AudioClip& ClipOf(engine::Audio& audio, const char* name) {
    const engine::AudioClip* clip = audio.Clip(audio.FindClip(name));
    EXPECT_TRUE(clip) << name;
    static const engine::AudioClip none{};
    return clip ? *clip : none;
}

std::vector<double> Spectrum(const engine::AudioClip& clip, double seconds = 10) {
    return sa::PowerSpectrum(clip, 0, size_t(seconds * clip.sampleRate));
}

// The strongest partials above `minHz`, lowest first.
std::vector<double> Partials(const engine::AudioClip& clip, int count, double minHz,
                             double seconds = 10) {
    std::vector<double> hz;
    for (const auto& p : sa::Peaks(Spectrum(clip, seconds), clip.sampleRate, count, minHz))
        hz.push_back(p.hz);
    std::sort(hz.begin(), hz.end());
    return hz;
}

// How many partials lie further than `by` from a whole multiple of the lowest.
int OffTheHarmonics(const std::vector<double>& hz, double by) {
    int off = 0;
    for (size_t i = 1; i < hz.size(); ++i) {
        const double r = hz[i] / hz.front();
        off += std::abs(r - std::round(r)) > by;
    }
    return off;
}

// The share of a coin's ring in its upper modes: from 2.2 times its lowest up.
double TopModes(const engine::AudioClip& clip) {
    const double ring = Partials(clip, 5, 800, 0.2).front();
    const auto spectrum = Spectrum(clip);
    const double binHz = double(clip.sampleRate) / double(2 * (spectrum.size() - 1));
    double ringing = 0, top = 0;
    for (size_t k = 0; k < spectrum.size(); ++k) {
        const double hz = double(k) * binHz;
        if (hz < 0.9 * ring) continue;
        ringing += spectrum[k];
        if (hz > 2.2 * ring) top += spectrum[k];
    }
    return ringing > 0 ? top / ringing : 0;
}

} // namespace

TEST(SoundCues, CoinsRingAsStruckMetalPitchedBySizeDullOnWoodBrightOnCoins) {
    engine::Audio audio;
    sound_cues::Make(audio);
    double lastRing[2] = {1e9, 1e9}; // by surface, the last size's lowest ring
    for (int size = 0; size < 3; ++size) {
        for (int v = 0; v < sound_cues::CoinVariants; ++v) {
            SCOPED_TRACE(sound_cues::Coin(size, false)[size_t(v)]);
            const auto& wood = ClipOf(audio, sound_cues::Coin(size, false)[size_t(v)]);
            const auto& pile = ClipOf(audio, sound_cues::Coin(size, true)[size_t(v)]);
            for (const auto* clip : {&wood, &pile}) {
                // The ring's modes, above the board's knock: not a harmonic series.
                const auto ring = Partials(*clip, 5, 800, 0.2);
                ASSERT_GE(ring.size(), 4u);
                EXPECT_GE(OffTheHarmonics(ring, 0.1), 2) << ring[0] << " " << ring[1];
                EXPECT_GT(sa::BalanceOf(Spectrum(*clip), clip->sampleRate).below2k, 0.3)
                    << "body below 2 kHz, not a tinkle";
            }
            // The board damps the ring and takes its top; other coins let it ring on, bright.
            EXPECT_LT(sa::RingSeconds(wood), 0.7 * sa::RingSeconds(pile));
            EXPECT_LT(TopModes(wood), 0.5 * TopModes(pile));
            EXPECT_LT(sa::BalanceOf(Spectrum(wood), 48000).centroidHz,
                      sa::BalanceOf(Spectrum(pile), 48000).centroidHz);
            if (v > 0) {
                const auto& other = ClipOf(audio, sound_cues::Coin(size, false)[size_t(v - 1)]);
                EXPECT_NE(Partials(wood, 1, 800, 0.2), Partials(other, 1, 800, 0.2))
                    << "each take rings a little differently";
            }
        }
        // A bigger coin rings lower and longer.
        for (int surface = 0; surface < 2; ++surface) {
            const auto& clip = ClipOf(audio, sound_cues::Coin(size, surface == 1)[0]);
            const double ring = Partials(clip, 5, 800, 0.2).front();
            EXPECT_LT(ring, 0.9 * lastRing[surface]) << "size " << size;
            lastRing[surface] = ring;
        }
    }
    EXPECT_GT(sa::RingSeconds(ClipOf(audio, sound_cues::BigCoinOnCoins[0])),
              1.5 * sa::RingSeconds(ClipOf(audio, sound_cues::SmallCoinOnCoins[0])));
}

TEST(SoundCues, TheBellHasABellsPartialsAndPaperAndAirStayOutOfTheTop) {
    engine::Audio audio;
    sound_cues::Make(audio);
    // Hum, prime, tierce, quint, nominal: the tierce (a minor third over the prime)
    // lies between the hum's harmonics; the hum is an octave under the prime.
    const auto bell = Partials(ClipOf(audio, sound_cues::Bell), 5, 200);
    ASSERT_EQ(bell.size(), 5u);
    EXPECT_GE(OffTheHarmonics(bell, 0.15), 1);
    EXPECT_NEAR(bell[1] / bell[0], 2.0, 0.05);
    EXPECT_TRUE(std::any_of(bell.begin(), bell.end(), [&](double hz) {
        return std::abs(hz / bell[1] - 1.183) < 0.02;
    })) << "a tierce";

    for (const char* name : {sound_cues::Paper[0], sound_cues::Paper[1], sound_cues::Paper[2],
                             sound_cues::Paper[3], sound_cues::Flutter, sound_cues::Whoosh}) {
        SCOPED_TRACE(name);
        const auto& clip = ClipOf(audio, name);
        const sa::Balance b = sa::BalanceOf(Spectrum(clip), clip.sampleRate);
        EXPECT_LT(b.above8k, 0.01) << "shaped, not spread to 24 kHz";
        EXPECT_GT(b.below2k, 0.5) << "its body in the low mids";
    }

    // The whoosh is a sweep: its band rises and falls again.
    const auto& whoosh = ClipOf(audio, sound_cues::Whoosh);
    const size_t tenth = whoosh.samples.size() / 10;
    std::vector<double> centres;
    for (size_t at = 0; at + tenth <= whoosh.samples.size(); at += tenth)
        centres.push_back(
            sa::BalanceOf(sa::PowerSpectrum(whoosh, at, tenth, 2048), 48000).centroidHz);
    const auto top = std::max_element(centres.begin() + 1, centres.end() - 1);
    EXPECT_GT(*top, 1.5 * centres.front());
    EXPECT_GT(*top, 1.3 * centres.back());
}
