// Collecting a frame's draw batches from a counter full of money pieces.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

#include <benchmark/benchmark.h>

using namespace engine;

static void BM_CollectPieces(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine e;
    e.RegisterScene({"S", 0, [](Scene&) {}});
    e.LoadSceneNow(0);
    // Kinds alternate from piece to piece, so equal materials are not created side by side.
    const Material kinds[] = {Material(Color(1, 0.8f, 0.2f)), Material(Color(0.7f, 0.7f, 0.7f)),
                              Material(Color(0.2f, 0.7f, 0.3f))};
    for (int i = 0; i < state.range(0); ++i) {
        Object* piece = CreateObject("piece");
        // Rows of 50: piece 120 stands at x = 20, z = 2.
        piece->transform().SetLocalPosition({float(i % 50), 0, float(i / 50)});
        piece->AddComponent<MeshRenderer>(MeshKind::Cylinder, kinds[i % 3]);
    }
    // One queue serves all iterations, so its construction is not timed.
    RenderQueue queue;
    for (auto _ : state) {
        queue.Collect(e);
        benchmark::DoNotOptimize(queue.Batches().data());
    }
    // Counts pieces and not frames, which makes the rates for 200 and 2000 directly comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollectPieces)->Arg(200)->Arg(2000);

BENCHMARK_MAIN();
