// Every cue the game makes, as made: it rises from silence, dies away before
// its end instead of being cut, and leaves the mix room below full scale.
#include "cashier/gameplay/SoundCues.h"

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
