// Making the looks built in code, as the first scene load does: every product
// model of the shipped content, the three shop sets, the cashiers, the coin
// and note meshes, a printed face per money value and the hands. Kept under
// 200 ms so that start-up stays quick on a phone.
#include "cashier/content/GameplayContent.h"
#include "cashier/looks/LooksCache.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MakeProceduralContent(benchmark::State& state) {
    const scenes::GameplayContent& content = scenes::Gameplay();
    for (auto _ : state) {
        scenes::ForgetLooks();
        scenes::MakeLooks(content);
    }
}
BENCHMARK(BM_MakeProceduralContent)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
