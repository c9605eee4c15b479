// The engine's sound: clips made by code, the mixer that plays them, the
// recording of a headless run and its WAV file.
#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

namespace {

using engine::AudioClip;
using engine::Mixer;

// A flat clip makes a rendered sample equal to its value times its gain, wherever the voice stands
// in it, so tests can add up voices by hand.
AudioClip Constant(float value, size_t length, int rate = 48000) {
    return AudioClip{rate, std::vector<float>(length, value)};
}

std::vector<float> Render(Mixer& mixer, int frames) {
    // Filled with a value no mix reaches: a mixer that added to the buffer, or left part of it
    // unwritten, would show up as 99.
    std::vector<float> out(size_t(frames), 99.0f);
    mixer.Render(out.data(), frames);
    return out;
}

// The largest magnitude in [from, to), with `to` cut to the buffer's length. An empty range gives
// 0, the same as silence, so `from` has to lie inside the buffer for a silence check to mean
// anything.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

TEST(Mixer, MixesVoicesAtTheirGainAndRateAndEndsThem) {
    Mixer mixer;
    const int a = mixer.AddClip(Constant(0.2f, 100));
    const int b = mixer.AddClip(Constant(0.1f, 100));
    ASSERT_TRUE(mixer.Play(a, 1.0f));
    ASSERT_TRUE(mixer.Play(b, 2.0f, 2.0f)); // twice as fast: done in 50 samples
    auto out = Render(mixer, 200);
    // Both voices sound here: 0.2 * 1 + 0.1 * 2 = 0.4. By sample 60 the second has run through its
    // 100 samples at double rate, leaving 0.2.
    EXPECT_NEAR(out[10], 0.4f, 1e-6f);
    EXPECT_NEAR(out[60], 0.2f, 1e-6f);
    EXPECT_EQ(out[150], 0.0f) << "the render overwrites and both clips have ended";
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(Mixer, RefusesWhatItCannotPlayAndStealsTheOldestVoice) {
    Mixer mixer;
    EXPECT_EQ(mixer.AddClip(Constant(0.1f, 10, 44100)), -1) << "another sample rate";
    // The refused clip took no id, so even 0, the first one, names nothing yet.
    EXPECT_FALSE(mixer.Play(0)) << "no such clip";
    // Quiet enough that a full set of voices still adds up in a straight line; past LimiterKnee
    // the sum would be bent and the level below would not match.
    const int clip = mixer.AddClip(Constant(0.01f, 48000));
    EXPECT_FALSE(mixer.Play(clip, 0.0f));
    for (int i = 0; i < Mixer::QueueLength; ++i)
        EXPECT_TRUE(mixer.Play(clip));
    EXPECT_FALSE(mixer.Play(clip)) << "the request ring is full until the next render";
    // Requests wait in the ring until a render takes them up. This one empties it, which both
    // fills the voices to their limit and makes room for the Play at the end.
    auto out = Render(mixer, 16);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::MaxVoices);
    EXPECT_NEAR(out[0], 0.01f * Mixer::MaxVoices, 1e-5f);
    EXPECT_TRUE(mixer.Play(clip));
}

// With every voice busy, a new sound takes the voice furthest through its
// clip, which is neither the oldest voice nor the newest.
TEST(Mixer, AllVoicesBusyTheOneFurthestThroughItsClipIsStolen) {
    Mixer mixer;
    const int longClip = mixer.AddClip(Constant(0.01f, 48000));
    const int shortClip = mixer.AddClip(Constant(0.002f, 200));
    const int fresh = mixer.AddClip(Constant(0.1f, 48000));
    mixer.Play(longClip); // the oldest voice, but barely begun
    Render(mixer, 100);
    mixer.Play(shortClip); // half through after the next render
    Render(mixer, 100);
    // Starts at 2 because the two voices above already play; together they fill every voice
    // without stealing one.
    for (int i = 2; i < Mixer::MaxVoices; ++i)
        mixer.Play(longClip);
    // By now the oldest voice has played 210 samples of 48000 and the short one 110 of 200.
    // Counted in samples the oldest leads, as a share of the clip the short one does, so the two
    // rules would pick different voices.
    EXPECT_NEAR(Render(mixer, 10).back(), 0.01f * (Mixer::MaxVoices - 1) + 0.002f, 1e-5f);
    ASSERT_EQ(mixer.ActiveVoices(), Mixer::MaxVoices);
    mixer.Play(fresh);
    // Losing a long voice instead would leave the 0.002 in and take 0.01 out, 0.008 below this sum
    // and far outside the tolerance.
    EXPECT_NEAR(Render(mixer, 10).back(), 0.01f * (Mixer::MaxVoices - 1) + 0.1f, 1e-5f)
        << "the short clip's voice, and only it, is taken";
}

TEST(Mixer, MutingCutsWhatPlaysWithinTheRampAndDropsRequests) {
    Mixer mixer;
    const int clip = mixer.AddClip(Constant(0.5f, 48000));
    mixer.Play(clip);
    Render(mixer, 480);
    mixer.SetMuted(true);
    const int ramp = int(Mixer::RampSeconds * 48000);
    auto out = Render(mixer, 480);
    EXPECT_GT(out[0], 0.4f) << "faded, not cut on a click";
    // The extra sample allows for the ramp's length being rounded down to a whole number.
    EXPECT_EQ(Peak(out, size_t(ramp) + 1), 0.0f);
    EXPECT_FALSE(mixer.Play(clip));
    Render(mixer, 480);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    mixer.SetMuted(false);
    EXPECT_EQ(Peak(Render(mixer, 480)), 0.0f) << "what was cut stays cut";
    mixer.Play(clip);
    EXPECT_NEAR(Render(mixer, 480).back(), 0.5f, 1e-6f);
}

// A clip whose every sample says where in it it is: `step` per sample.
AudioClip Ramp(size_t length, float step = 0.001f) {
    // Counting from i + 1 keeps the first sample above zero, so a clip's start can be told from
    // silence.
    AudioClip clip{48000, std::vector<float>(length)};
    for (size_t i = 0; i < length; ++i)
        clip.samples[i] = step * float(i + 1);
    return clip;
}

constexpr int kMusic = 1;

TEST(Mixer, ALoopPlaysOverAndOverFadesInAndCrossfadesToTheNext) {
    Mixer mixer;
    const int a = mixer.AddClip(Ramp(600));
    const int b = mixer.AddClip(Ramp(500, 0.0005f));
    const float fade = 240.0f / 48000;
    mixer.SetLoop(kMusic, a, fade);
    // Two whole passes of the 600-sample clip, which also leaves the loop exactly at its start for
    // the crossfade that follows.
    auto out = Render(mixer, 1200);
    EXPECT_LT(out[10], 0.5f * 0.011f) << "fading in from silence";
    EXPECT_FLOAT_EQ(out[400], 0.401f) << "then as made";
    EXPECT_FLOAT_EQ(out[600], 0.001f) << "and from its start again, without a gap";
    EXPECT_FLOAT_EQ(out[1000], 0.401f);
    EXPECT_EQ(mixer.ActiveVoices(), 1);

    // The next loop fades in from its start while the last one fades out.
    mixer.SetLoop(kMusic, b, fade);
    out = Render(mixer, 600);
    const float in = 121.0f / 240;
    // Both loops are at their 121st sample here, since the old one had just wrapped. The weights
    // are linear and add up to 1, about half each at this point of the 240-sample fade.
    EXPECT_NEAR(out[120], in * 0.0005f * 121 + (1 - in) * 0.001f * 121, 0.002f);
    EXPECT_FLOAT_EQ(out[400], 0.0005f * 401);
    EXPECT_FLOAT_EQ(out[550], 0.0005f * 51);
    EXPECT_EQ(mixer.ActiveVoices(), 1) << "the old loop is done once faded";

    // Asked back while fading out, a loop carries on where it is instead of restarting.
    mixer.SetLoop(kMusic, a, fade);
    // b has played 600 samples of its 500, so it stands at 100 when a is asked for. These 20
    // samples of fade move it to 120, and 300 more end on its 420th sample.
    Render(mixer, 20);
    mixer.SetLoop(kMusic, b, fade);
    out = Render(mixer, 300);
    EXPECT_FLOAT_EQ(out[299], 0.0005f * float((100 + 320) % 500)) << "b went on from 100";
    // A clip of -1 means no loop: the bus fades out to nothing.
    mixer.SetLoop(kMusic, -1, fade);
    out = Render(mixer, 600);
    EXPECT_GT(out[20], 0.02f) << "a stop fades";
    EXPECT_EQ(Peak(out, 241), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(mixer.Loop(kMusic), -1);
}

TEST(Mixer, ABusHasItsOwnRampedGainAndDucksUnderTheBusThatKeysIt) {
    Mixer mixer;
    const int bed = mixer.AddClip(Constant(0.2f, 1000));
    const int cue = mixer.AddClip(Constant(0.3f, 4800)); // 0.1 s
    mixer.SetLoop(kMusic, bed, 0);
    mixer.SetBusGain(kMusic, 0.5f, 0.01f); // 480 samples
    auto out = Render(mixer, 960);
    // The gain goes from 1 to 0.5 in 480 samples, so after 240 it is 0.75.
    EXPECT_NEAR(out[240], 0.2f * 0.75f, 0.002f) << "half way down its ramp";
    EXPECT_FLOAT_EQ(out[900], 0.1f);

    // Bus 0 is the key and kMusic the bus turned down. A depth of 6 dB is a factor of 10^(-6/20) =
    // 0.5012, applied on top of the bus gain of 0.5.
    mixer.SetDucking(
        kMusic, {.by = 0, .depthDb = 6, .threshold = 0.1f, .attack = 0.002f, .release = 0.02f});
    mixer.Play(cue, 1, 1, 0, 0);
    out = Render(mixer, 4000);
    // Read well after the 2 ms attack and before the cue ends at 4800, so the duck has settled.
    EXPECT_NEAR(out[3000], 0.3f + 0.1f * 0.5012f, 0.002f) << "6 dB under the cue";
    EXPECT_NEAR(mixer.BusLevel(kMusic), 0.5f * 0.5012f, 0.002f);
    EXPECT_NEAR(mixer.BusLevel(0), 1.0f, 1e-6f) << "the key itself is not ducked";
    out = Render(mixer, 48000 / 2);
    EXPECT_NEAR(out.back(), 0.1f, 0.002f) << "back up once the cue has gone";

    // 0.3 * 0.1 = 0.03 stays below the threshold of 0.1. The level has to land between about 0.30
    // and 0.45: the depth follows how loud the key is and is not switched on at the threshold.
    mixer.Play(cue, 0.1f, 1, 0, 0); // a soft cue, under the threshold: a shallower dip
    Render(mixer, 3000);
    EXPECT_GT(mixer.BusLevel(kMusic), 0.5f * 0.5012f + 0.05f);
    EXPECT_LT(mixer.BusLevel(kMusic), 0.5f - 0.05f);
    EXPECT_FALSE(mixer.Play(cue, 1, 1, 0, Mixer::MaxBuses)) << "no such bus";
}

TEST(Mixer, APauseFadesOutHoldsEverythingAndResumesWhereItWas) {
    Mixer mixer;
    // So small a step keeps a whole second of samples below 0.5, clear of the limiter, and the
    // clip is long enough not to wrap during the test.
    const float step = 1e-5f;
    const int loop = mixer.AddClip(Ramp(48000, step));
    mixer.SetLoop(kMusic, loop, 0);
    Render(mixer, 1024);
    mixer.SetPaused(true);
    const int fade = int(Mixer::PauseSeconds * 48000);
    auto out = Render(mixer, fade + 1024);
    EXPECT_GT(out[size_t(fade / 2)], 0.4f * float(1024 + fade / 2) * step) << "fading, not cut";
    EXPECT_EQ(Peak(out, size_t(fade) + 1), 0.0f);
    EXPECT_TRUE(mixer.Silent());
    // Time spent paused must not move the loop; 5000 samples of drift would fail the position
    // check at the end.
    Render(mixer, 5000);
    mixer.SetPaused(false);
    out = Render(mixer, fade + 10);
    EXPECT_FALSE(mixer.Silent());
    // The bound works out at 0.01. The loop stands beyond sample 1024, so without a fade its first
    // sample would be above 0.01024.
    EXPECT_LT(out[0], 0.01f * step * 1e5f) << "fading back in";
    // Held from the end of the block in which the fade ended, not moved on by the pause.
    const int held = 1024 + ((fade + 255) / 256) * 256;
    // The fade's length is rounded up to whole blocks of 256, so 300 samples would count as 512.
    // The render before the pause was four whole blocks, which keeps this sum exact.
    EXPECT_NEAR(out[size_t(fade) + 5], step * float(held + fade + 6), 2 * step)
        << "the loop went on from where the pause held it";
}

TEST(Mixer, MutingStopsTheLoopAndUnmutingStartsItAgainFromItsStart) {
    Mixer mixer;
    const int loop = mixer.AddClip(Ramp(1000));
    mixer.SetLoop(kMusic, loop, 0);
    Render(mixer, 700);
    mixer.SetMuted(true);
    Render(mixer, 480);
    EXPECT_EQ(Peak(Render(mixer, 480)), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    mixer.SetMuted(false);
    // Unlike a played clip, which stays cut, the bus remembers its loop through the mute. Had it
    // been held at 700 instead, sample 400 would read 0.101 after wrapping.
    auto out = Render(mixer, 480);
    EXPECT_NEAR(out[400], 0.401f, 1e-5f) << "wanted all along, from the top";
}

// Up to its knee the limiter leaves the sound as it is.
TEST(Mixer, SumsUpToTheKneePassUnchanged) {
    for (float level : {0.3f, Mixer::LimiterKnee - 0.05f, Mixer::LimiterKnee}) {
        // A fresh mixer for each level, so that no earlier clip adds to the sum.
        Mixer mixer;
        mixer.Play(mixer.AddClip(Constant(level, 100)));
        EXPECT_FLOAT_EQ(Render(mixer, 50)[10], level) << level;
    }
}

TEST(Mixer, LoudSumsBendBelowFullScaleInsteadOfClipping) {
    Mixer mixer;
    const int clip = mixer.AddClip(Constant(0.6f, 100));
    for (int i = 0; i < 4; ++i)
        mixer.Play(clip);
    auto out = Render(mixer, 50);
    // 2.4 into a bend that stops at -1 dBFS; every sample of it counted as bent.
    EXPECT_LE(out[10], Mixer::LimiterCeiling);
    // The bend must also come close to its ceiling for a sum this loud, not just stay under it.
    EXPECT_GT(out[10], 0.95f * Mixer::LimiterCeiling);
    EXPECT_EQ(mixer.RenderedSamples(), 50u);
    EXPECT_EQ(mixer.LimitedSamples(), 50u);
    EXPECT_FLOAT_EQ(Mixer::Limit(0.5f), 0.5f) << "transparent below the knee";
}

// The loudest frequency of a clip, by counting upward zero crossings.
float ZeroCrossingFrequency(const AudioClip& clip, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        crossings += clip.samples[i - 1] < 0 && clip.samples[i] >= 0;
    // One upward crossing a cycle, divided by the window's seconds. Over 4800 samples a 1000 Hz
    // tone gives about 100, so one crossing more or less shifts the result by 10 Hz.
    return float(crossings) * float(clip.sampleRate) / float(to - from);
}

TEST(Synth, TonesRingAtTheirFrequencyAndDecayAndTheClipEndsQuietly) {
    engine::Synth synth(48000, 0.5f);
    synth.Add(engine::Synth::Tone{.start = 0.1f, .frequency = 1000, .decay = 0.05f});
    AudioClip clip = synth.Finish(0.8f);
    // It ends 10 ms after the ring has died below hearing: a decay of 0.05 s
    // takes 0.37 s from 0.8 to TailLevel, so the clip ends near 0.48 s.
    ASSERT_NEAR(double(clip.samples.size()) / 48000, 0.48, 0.01);
    EXPECT_EQ(Peak(clip.samples, 0, 4800), 0.0f) << "nothing before its start";
    EXPECT_NEAR(Peak(clip.samples), 0.8f, 1e-5f);
    EXPECT_NEAR(ZeroCrossingFrequency(clip, 4800, 9600), 1000.0f, 25.0f);
    // Four decays leave e^-4, about 0.018 of the peak, just under the 0.02 allowed.
    EXPECT_LT(Peak(clip.samples, 14400, 15000), 0.8f * 0.02f) << "0.2 s later, four decays on";
    EXPECT_EQ(clip.samples.back(), 0.0f);

    // Given too little time the clip keeps all of it, its last 5 ms faded.
    engine::Synth cramped(48000, 0.2f);
    cramped.Add(engine::Synth::Tone{.frequency = 1000, .decay = 0.5f});
    AudioClip cut = cramped.Finish(0.8f);
    EXPECT_EQ(cut.samples.size(), 9600u);
    EXPECT_EQ(cut.samples.back(), 0.0f);
}

TEST(Synth, NoiseIsTheSameForTheSameSeedAndStaysInItsWindow) {
    auto make = [](uint32_t seed) {
        engine::Synth synth(48000, 0.3f);
        synth.Add(engine::Synth::Noise{
            .start = 0.05f, .duration = 0.1f, .centre = 3000, .grains = 8, .seed = seed});
        return synth.Finish(0.5f).samples;
    };
    auto first = make(4);
    EXPECT_EQ(first, make(4));
    EXPECT_NE(first, make(5));
    EXPECT_EQ(Peak(first, 0, 2400), 0.0f);
    // The window closes at 0.15 s, sample 7200; the check starts 100 samples later.
    EXPECT_EQ(Peak(first, 7300), 0.0f) << "grains end with their window";
    EXPECT_NEAR(Peak(first), 0.5f, 1e-5f);
}

TEST(WavFile, RoundTripsAndRejectsWhatItCannotRead) {
    AudioClip clip{48000, {0.0f, 0.5f, -0.5f, 1.5f, -1.0f}};
    auto bytes = engine::EncodeWav(clip);
    // A 44-byte header and five samples of 16 bits.
    EXPECT_EQ(bytes.size(), 44u + 10u);
    auto back = engine::DecodeWav(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 48000);
    ASSERT_EQ(back->samples.size(), 5u);
    // One 16-bit step is about 0.00003, so the tolerance covers the rounding.
    EXPECT_NEAR(back->samples[1], 0.5f, 1e-4f);
    EXPECT_NEAR(back->samples[3], 1.0f, 1e-4f) << "clamped to full scale";

    auto float32 = bytes;
    // Byte 34 is the low byte of the header's bits-per-sample field; the rest of the file stays
    // well formed, so the depth alone must cause the refusal.
    float32[34] = 32; // 32 bits a sample
    // Ends inside the 44-byte header.
    auto cut = std::vector<uint8_t>(bytes.begin(), bytes.begin() + 30);
    for (const auto& bad : {std::vector<uint8_t>{'R', 'I', 'F', 'X'}, float32, cut}) {
        std::string error;
        EXPECT_FALSE(engine::DecodeWav(bad, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Audio, RecordsOneFramesRealTimeEachFrameAndPlaysOnlyWhenHeard) {
    engine::Engine engine;
    auto& audio = engine.GetModule<engine::Audio>();
    const int clip = audio.AddClip("beep", Constant(0.25f, 4800));
    EXPECT_EQ(audio.AddClip("beep", Constant(0.9f, 10)), clip) << "the first of a name stays";
    EXPECT_EQ(audio.FindClip("nothing"), -1);
    audio.Play(clip); // nothing listens: dropped, never heard later
    audio.StartRecording();
    engine.StepFrames(3, 1.0f / 60);
    // Three frames of 1/60 s at 48000 Hz, 800 samples each. Silence is recorded too, so the
    // recording keeps pace with the frames.
    EXPECT_EQ(audio.Recorded().samples.size(), 2400u);
    EXPECT_EQ(Peak(audio.Recorded().samples), 0.0f);
    audio.Play(clip);
    engine.Clock().timeScale = 0.25f; // slowed game time: sound still runs in real time
    engine.StepFrames(7, 1.0f / 60);
    const auto& s = audio.Recorded().samples;
    // Seven more frames add 5600 samples; following the slowed game clock they would add only
    // 1400.
    EXPECT_EQ(s.size(), 8000u);
    EXPECT_NEAR(s[2400], 0.25f, 1e-6f) << "starts in the frame it was asked for";
    // The clip's 4800 samples fill exactly six frames, so the seventh begins silent.
    EXPECT_EQ(s[2400 + 4800], 0.0f);
}

} // namespace
