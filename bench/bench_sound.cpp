// The game's sound: making every cue at start-up, and mixing one device
// callback's worth of samples with every voice busy.
#include "cashier/gameplay/MusicLoops.h"
#include "cashier/gameplay/ShopMusic.h"
#include "cashier/gameplay/SoundCues.h"
#include "engine/audio/Audio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

static void BM_MakeSoundCues(benchmark::State& state) {
    for (auto _ : state) {
        engine::Audio audio;
        sound_cues::Make(audio);
        benchmark::DoNotOptimize(audio.FindClip(sound_cues::Jingle));
    }
}
BENCHMARK(BM_MakeSoundCues)->Unit(benchmark::kMillisecond);

// One shop's music loop, as the first frame of a game scene in that shop makes it.
static void BM_MakeMusicLoop(benchmark::State& state) {
    const auto shop = music_loops::Shop(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(music_loops::Make(shop).samples.data());
    state.SetLabel(music_loops::Name(shop));
}
BENCHMARK(BM_MakeMusicLoop)->DenseRange(0, music_loops::Shops - 1)->Unit(benchmark::kMillisecond);

// The same, a frame's share at a time, as the game scene makes it: the slowest
// frame's time, and how many frames the loop takes.
static void BM_MakeMusicLoopByFrames(benchmark::State& state) {
    const auto shop = music_loops::Shop(state.range(0));
    int frames = 0;
    double slowest = 0;
    for (auto _ : state) {
        music_loops::Maker maker(shop);
        frames = 0;
        for (bool done = false; !done; ++frames) {
            const auto start = std::chrono::steady_clock::now();
            done = maker.Step(ShopMusic{}.makeWorkAFrame);
            slowest = std::max(
                slowest,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        benchmark::DoNotOptimize(maker.Take().samples.data());
    }
    state.counters["frames"] = frames;
    state.counters["slowest_frame_ms"] = slowest * 1000;
    state.SetLabel(music_loops::Name(shop));
}
BENCHMARK(BM_MakeMusicLoopByFrames)
    ->DenseRange(0, music_loops::Shops - 1)
    ->Unit(benchmark::kMillisecond);

// 1024 samples (21 ms at 48 kHz) with all voices playing the longest cue; with
// music, the corner shop's loop under them, ducked by them.
static void MixCallback(benchmark::State& state, bool music) {
    engine::Audio audio;
    sound_cues::Make(audio);
    engine::Mixer& mixer = audio.GetMixer();
    const int jingle = audio.FindClip(sound_cues::Jingle);
    if (music) {
        mixer.SetLoop(engine::Audio::MusicBus, music_loops::Find(audio, music_loops::Shop::Corner),
                      0);
        mixer.SetDucking(engine::Audio::MusicBus, {.by = engine::Audio::CueBus});
    }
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
static void BM_MixCallback(benchmark::State& state) {
    MixCallback(state, false);
}
BENCHMARK(BM_MixCallback)->Unit(benchmark::kMicrosecond);
static void BM_MixCallbackWithMusic(benchmark::State& state) {
    MixCallback(state, true);
}
BENCHMARK(BM_MixCallbackWithMusic)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
