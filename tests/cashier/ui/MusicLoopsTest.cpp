// The shops' music loops, as made: each joins end to start without a click,
// each is its own (key and instruments), and all sit at one loudness.
#include "cashier/gameplay/MusicLoops.h"
#include "engine/audio/SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The bend of the wave at each sample (its second difference), the loop read as a circle.
std::vector<float> Bends(const std::vector<float>& s) {
    const size_t n = s.size();
    std::vector<float> bends(n);
    for (size_t i = 0; i < n; ++i)
        bends[i] = std::abs(s[(i + 1) % n] - 2 * s[i] + s[(i + n - 1) % n]);
    return bends;
}

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s)
        sum += double(x) * x;
    return std::sqrt(sum / double(s.size()));
}

} // namespace

TEST(MusicLoops, EachShopsLoopJoinsWithoutAClickIsItsOwnAndAllSitAtOneLoudness) {
    std::vector<double> keys, levels;
    for (int shop = 0; shop < music_loops::Shops; ++shop) {
        SCOPED_TRACE(music_loops::Name(music_loops::Shop(shop)));
        const engine::AudioClip loop = music_loops::Make(music_loops::Shop(shop));
        const auto& s = loop.samples;
        ASSERT_GT(loop.Seconds(), 8.0) << "long enough not to nag";
        // A click is a bend far sharper than the music's own: at the seam, the bend
        // is no sharper than the sharpest tenth of a percent of the loop's.
        auto bends = Bends(s);
        const float seam = std::max({bends.front(), bends.back(), bends[1], bends[s.size() - 2]});
        std::nth_element(bends.begin(), bends.begin() + long(bends.size() * 999 / 1000),
                         bends.end());
        EXPECT_LE(seam, bends[bends.size() * 999 / 1000]);
        EXPECT_LT(std::abs(s.front() - s.back()), 0.02f) << "the wave runs on across the seam";
        float peak = 0;
        for (float x : s)
            peak = std::max(peak, std::abs(x));
        EXPECT_LT(peak, 0.75f) << "room for the cues above it";
        levels.push_back(20 * std::log10(Rms(s)));
        const auto strongest = engine::sound_analysis::Peaks(
            engine::sound_analysis::PowerSpectrum(loop, 0, s.size()), loop.sampleRate, 1);
        ASSERT_EQ(strongest.size(), 1u);
        keys.push_back(strongest.front().hz);
    }
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j) {
            EXPECT_GT(std::max(keys[i], keys[j]) / std::min(keys[i], keys[j]), 1.04)
                << "shops " << i << " and " << j << " share their strongest note";
            EXPECT_NEAR(levels[i], levels[j], 1.5) << "shops " << i << " and " << j;
        }
}

TEST(MusicLoops, MadeOnceAndFoundAgain) {
    engine::Audio audio;
    const int corner = music_loops::Find(audio, music_loops::Shop::Corner);
    ASSERT_GE(corner, 0);
    EXPECT_EQ(music_loops::Find(audio, music_loops::Shop::Corner), corner);
    EXPECT_NE(music_loops::Find(audio, music_loops::Shop::Boutique), corner);
    EXPECT_EQ(audio.FindClip("music-market"), -1) << "only what was asked for is made";
}
