// The balance simulator: 100 levels of a fresh game for each of the four
// standard profiles, with the shipped content. Reports the wall time of the
// whole run and how many times faster than real game time it played (the game
// time being what the full game would take, end sequences included).
#include "app/balance/Simulator.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

void BM_HundredLevelsFourProfiles(benchmark::State& state) {
    const balance::BalanceContent content = balance::ShippedContent();
    double wall = 0, game = 0;
    for (auto _ : state) {
        balance::SimulatorOptions options;
        options.levels = 100;
        balance::Simulator simulator(content, options);
        const auto start = std::chrono::steady_clock::now();
        size_t rows = 0;
        for (const balance::Profile& profile : balance::StandardProfiles())
            rows += simulator.Run(profile).size();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game += simulator.GameSeconds();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["wall_s"] = wall / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = game / wall;
}
BENCHMARK(BM_HundredLevelsFourProfiles)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
