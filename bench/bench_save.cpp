// Encode and decode of one save record. The standard .NET serializer takes
// about 340 microseconds for a round trip of the same record.
#include "engine/serialization/Serialization.h"
#include "template/save_load/GameData.h"
#include "template/save_load/SaveLibrary.h"

#include <benchmark/benchmark.h>

namespace {

GameData Record() {
    GameData data(1.25f, 2.5f, {1, -2, 3.75f}, {30, 45, 0}, 6.125f, {0, 5, -10}, {0, 1.5f, 2}, 7.5f,
                  8.25f);
    data.LevelNumber = 42;
    data.points = 1234.5f;
    return data;
}

void BM_Encode(benchmark::State& state) {
    const GameData data = Record();
    engine::nrbf::Encoder encoder(kSaveLibraryName);
    std::vector<uint8_t> out;
    for (auto _ : state) {
        encoder.Encode(data, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * out.size()));
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
    const auto bytes = engine::nrbf::Encode(Record(), kSaveLibraryName);
    for (auto _ : state) {
        auto record = engine::nrbf::Decode<GameData>(bytes);
        benchmark::DoNotOptimize(record.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Decode);

// What a save and a load cost together, each with fresh buffers as the store does it.
void BM_RoundTrip(benchmark::State& state) {
    const GameData data = Record();
    for (auto _ : state) {
        const auto bytes = engine::nrbf::Encode(data, kSaveLibraryName);
        auto record = engine::nrbf::Decode<GameData>(bytes);
        benchmark::DoNotOptimize(record.get());
    }
}
BENCHMARK(BM_RoundTrip);

} // namespace

BENCHMARK_MAIN();
