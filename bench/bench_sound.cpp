// The game's sound: making every cue at start-up, and mixing one device
// callback's worth of samples with every voice busy.
#include "cashier/gameplay/SoundCues.h"
#include "engine/audio/Audio.h"

#include <benchmark/benchmark.h>

#include <vector>

static void BM_MakeSoundCues(benchmark::State& state) {
    for (auto _ : state) {
        engine::Audio audio;
        sound_cues::Make(audio);
        benchmark::DoNotOptimize(audio.FindClip(sound_cues::Jingle));
    }
}
BENCHMARK(BM_MakeSoundCues)->Unit(benchmark::kMillisecond);

// 1024 samples (21 ms at 48 kHz) with all voices playing the longest cue.
static void BM_MixCallback(benchmark::State& state) {
    engine::Audio audio;
    sound_cues::Make(audio);
    engine::Mixer& mixer = audio.GetMixer();
    const int jingle = audio.FindClip(sound_cues::Jingle);
    std::vector<float> out(1024);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < engine::Mixer::MaxVoices; ++i)
            mixer.Play(jingle, 0.1f, 1.0f + 0.01f * float(i));
        state.ResumeTiming();
        mixer.Render(out.data(), int(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(BM_MixCallback)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
