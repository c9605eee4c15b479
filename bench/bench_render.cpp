// Drawing cost, offscreen on whatever GL the machine has (Mesa's software
// renderer in CI): draws per frame and the time to record a frame with many
// money pieces on the counter. The draws stay flat as the pieces grow.
#include "engine/backend/window/Renderer.h"
#include "engine/backend/window/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "cashier/gameplay/PoolManager.h"
#include "cashier/scenes/GameScenes.h"
#include "cashier/scenes/GameplayQueries.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DeviceInfo.h"
#include "template/save_load/GlobalVariables.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <filesystem>

#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

// A small scene put together by hand, without the game's own scenes. The app is built from a
// reference to the engine, so engine has to stay declared first: members are constructed in that
// order and destroyed in reverse.
struct CounterWithMoney {
    Engine engine;
    WindowApp app;

    explicit CounterWithMoney(int pieces)
        : app(engine, {.width = 540, .height = 960, .offscreen = true}) {
        // The scene's setup callback is empty, so what gets drawn is what this constructor adds
        // after the load.
        engine.RegisterScene({"Counter", 0, [](Scene&) {}});
        engine.LoadSceneNow(0);
        engine.GetModule<QualitySettings>().SetQualityLevel(2);

        Object* cam = CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 3, -4});
        cam->transform().SetEulerAngles({35, 0, 0});
        cam->AddComponent<Camera>();
        Object* sun = CreateObject("Sun");
        sun->transform().SetEulerAngles({50, 30, 0});
        sun->AddComponent<Light>()->SetShadowMode(2);

        Box("Counter", {0, 0, 0}, {4, 0.5f, 3}, Color(0.55f, 0.35f, 0.2f, 1), MeshKind::Box);
        Box("Product", {0, 0.5f, 0.8f}, {0.5f, 0.5f, 0.5f}, Color(0.9f, 0.1f, 0.1f, 1),
            MeshKind::Box);
        // Small, medium and big coins and notes, spread over the counter and piled up.
        const Color kinds[4] = {Color(0.7f, 0.7f, 0.7f, 1), Color(0.8f, 0.6f, 0.3f, 1),
                                Color(1, 0.8f, 0.2f, 1), Color(0.3f, 0.8f, 0.3f, 1)};
        // Lays out 40 columns by 25 rows, so a layer holds 1000 pieces and the next one starts
        // 0.02 higher. Piece 2047 is kind 3, a note, in column 7 (x = -1.17), row 1 (z = -1.11)
        // and layer 2 (y = 0.30). As 40 is a multiple of 4, a column holds a single kind.
        for (int i = 0; i < pieces; ++i) {
            int kind = i % 4;
            float x = float(i % 40) * 0.09f - 1.8f;
            float z = float((i / 40) % 25) * 0.09f - 1.2f;
            float y = 0.26f + float(i / 1000) * 0.02f;
            Box("piece", {x, y, z},
                kind == 3 ? Vector3(0.16f, 0.004f, 0.08f) : Vector3(0.07f, 0.01f, 0.07f),
                kinds[kind], kind == 3 ? MeshKind::Box : MeshKind::Cylinder);
        }

        Object* canvas = CreateObject("Canvas");
        RectTransform::Of(*canvas);
        canvas->AddComponent<Canvas>();
        Object* panel = CreateObject("Panel", &canvas->transform());
        RectTransform& rt = RectTransform::Of(*panel);
        rt.sizeDelta = {900, 200};
        rt.SetAnchoredPosition({0, 700});
        panel->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f, 0.7f);
        Object* label = CreateObject("Label", &panel->transform());
        RectTransform::Of(*label).Stretch();
        auto* text = label->AddComponent<Text>();
        text->text = "12.50 / 99.00";
        text->fontSize = 90;
        text->alignment = TextAnchor::MiddleCenter;
        // One step runs here, before any timing starts, so the first update of the new objects is
        // not part of a measurement.
        engine.Step(1.0f / 60);
    }

    // Builds a separate object and a separate Material for each call. Pieces of one kind therefore
    // have equal colors but do not share one Material instance made here.
    void Box(const char* name, Vector3 position, Vector3 scale, Color color, MeshKind mesh) {
        Object* o = CreateObject(name);
        o->transform().SetPosition(position);
        o->transform().SetLocalScale(scale);
        o->AddComponent<MeshRenderer>(mesh, Material(color));
    }
};

// Reads the statistics of the last frame, so a benchmark has to render at least one frame before
// calling this.
void Report(benchmark::State& state, CounterWithMoney& scene) {
    const RenderStats& stats = scene.app.GetRenderer().LastFrame();
    state.counters["draws"] = stats.drawCalls;
    state.counters["batches"] = stats.batches;
    // This number comes from the renderer's instance count, not from the benchmark's argument.
    state.counters["pieces"] = stats.instances;
}

// CPU time to collect the scene and issue its commands (the GPU's work is let finish untimed).
void BM_RecordFrame(benchmark::State& state) {
    CounterWithMoney scene(int(state.range(0)));
    // The window is opened while the scene is constructed, so this can only be checked afterwards.
    // SkipWithError does not leave the function, hence the return.
    if (!scene.app.IsOpen()) {
        state.SkipWithError("no offscreen OpenGL ES context");
        return;
    }
    for (auto _ : state) {
        scene.app.RenderFrame();
        state.PauseTiming();
        // Waits for the GL to finish while the clock is stopped. Without it, commands left over
        // from one frame could slow the recording of the next and be counted as its cost.
        glFinish();
        state.ResumeTiming();
    }
    Report(state, scene);
}
// With 1000 pieces to a layer, these arguments give a tenth of a layer, two full layers and five
// full layers.
BENCHMARK(BM_RecordFrame)->Arg(100)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Our own share of a frame: walking the scene into batches and instance data.
void BM_PrepareFrame(benchmark::State& state) {
    CounterWithMoney scene(int(state.range(0)));
    if (!scene.app.IsOpen()) {
        state.SkipWithError("no offscreen OpenGL ES context");
        return;
    }
    for (auto _ : state)
        scene.app.GetRenderer().Prepare(scene.engine);
    // The loop above only prepares. This one untimed frame gives Report the statistics of a frame
    // that was really rendered.
    scene.app.RenderFrame();
    Report(state, scene);
}
BENCHMARK(BM_PrepareFrame)->Arg(100)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Recording plus drawing to completion on this machine's GL.
void BM_DrawFrame(benchmark::State& state) {
    CounterWithMoney scene(int(state.range(0)));
    if (!scene.app.IsOpen()) {
        state.SkipWithError("no offscreen OpenGL ES context");
        return;
    }
    for (auto _ : state) {
        scene.app.RenderFrame();
        // Here the wait is inside the timed part, unlike in BM_RecordFrame, so the result includes
        // the GL's own work.
        glFinish();
    }
    Report(state, scene);
}
BENCHMARK(BM_DrawFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

// The shipped game while paying, on the mid tier (soft shadows on), with a
// pile of `pieces` coins and notes on the counter: the draws of a real frame.
struct GameWithPile {
    // The engine and the app are held by pointer so that the constructor can set the data
    // directory and memory overrides before either exists, and the destructor can end both before
    // undoing them.
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WindowApp> app;

    explicit GameWithPile(int pieces) {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/cashier-bench-render-XXXXXX";
        dir = ::mkdtemp(pattern);
        DataDirectory::SetOverride(dir);
        // BENCH_RAM in the environment replaces the default, to measure with another memory size.
        // atoi turns text that is not a number into 0.
        DeviceInfo::SetSystemMemoryOverride(std::getenv("BENCH_RAM")
                                                ? std::atoi(std::getenv("BENCH_RAM"))
                                                : 6000); // the NORMAL tier, which has shadows
        Log::SetStderrEnabled(false);
        engine = std::make_unique<Engine>();
        app = std::make_unique<WindowApp>(
            *engine, WindowOptions{.width = 540, .height = 960, .offscreen = true});
        // A fixed seed keeps the random choices drawn from this generator the same from run to
        // run.
        Random::Global().Seed(3);
        scenes::RegisterGameScenes(*engine);
        engine->LoadSceneNow(scenes::kGameSceneIndex);
        // Waits for the product row for at most 300 steps, which is 5 seconds of game time, and
        // goes on without an error if it never becomes selectable.
        for (int i = 0; i < 300 && !scenes::ProductRowSelectable(); ++i)
            engine->Step(1.0f / 60);
        // Taps the first product. The step between finger down and finger up lets the game see the
        // press in one frame and the release in a later one. Without a screen point there is no
        // tap.
        if (auto at = scenes::ProductScreenPoint(0)) {
            engine->GetInput().FeedFingerDown(0, *at);
            engine->Step(1.0f / 60);
            engine->GetInput().FeedFingerUp(0, *at);
        }
        // Gives the game 120 steps, or 2 seconds of its time, to react to the tap before the pile
        // is added.
        for (int i = 0; i < 120; ++i)
            engine->Step(1.0f / 60);
        // Every kind of piece, spread over the counter top in layers.
        PoolManager* pool = PoolManager::instance.Get();
        const MoneyType kinds[] = {MoneyType::smallCoin, MoneyType::mediumCoin, MoneyType::bigCoin,
                                   MoneyType::dollar};
        // A layer is 25 columns by 20 rows, so 500 pieces, and 2000 pieces make four layers. Piece
        // 1237 is a medium coin at column 12 (x = -0.04), row 9 (z = -0.06) and layer 2 (y =
        // 1.034). With no pool there is no pile, and a null item ends the pile early.
        for (int i = 0; pool && i < pieces; ++i) {
            Object* piece = pool->GetItem(kinds[i % 4]);
            if (!piece) break;
            piece->transform().SetPosition({float(i % 25) * 0.08f - 1.0f,
                                            1.01f + float(i / 500) * 0.012f,
                                            float((i / 25) % 20) * 0.06f - 0.6f});
            piece->SetActive(true);
        }
        engine->Step(1.0f / 60);
    }
    ~GameWithPile() {
        // The app goes before the engine it refers to, and both go before the overrides are lifted
        // and the directory is deleted, so neither is still alive when its data directory
        // disappears.
        app.reset();
        engine.reset();
        GlobalVariables::GameData.reset();
        DataDirectory::SetOverride({});
        DeviceInfo::SetSystemMemoryOverride(std::nullopt);
        std::error_code ignored;
        // The overload with an error code reports a failed removal through it instead of throwing,
        // which matters inside a destructor.
        std::filesystem::remove_all(dir, ignored);
        Log::SetStderrEnabled(true);
    }
};

void BM_GameFrameWithPile(benchmark::State& state) {
    GameWithPile game(int(state.range(0)));
    if (!game.app->IsOpen()) {
        state.SkipWithError("no offscreen OpenGL ES context");
        return;
    }
    for (auto _ : state) {
        game.app->RenderFrame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    // Splits the draws into scene and shadow parts, which Report does not do, to show how much of
    // the total the shadows add.
    const RenderStats& stats = game.app->GetRenderer().LastFrame();
    state.counters["draws"] = stats.drawCalls;
    state.counters["scene"] = stats.sceneDraws;
    state.counters["shadow"] = stats.shadowDraws;
    state.counters["pieces"] = stats.instances;
}
// The run with no pieces is the baseline: its difference from the run with 2000 is what the pile
// costs.
BENCHMARK(BM_GameFrameWithPile)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same frame drawn to completion: the shaders' work as well (the shadow
// map's filtering above all), on this machine's GL.
void BM_GameDrawFrameWithPile(benchmark::State& state) {
    GameWithPile game(int(state.range(0)));
    if (!game.app->IsOpen()) {
        state.SkipWithError("no offscreen OpenGL ES context");
        return;
    }
    for (auto _ : state) {
        game.app->RenderFrame();
        glFinish();
    }
    state.counters["draws"] = game.app->GetRenderer().LastFrame().drawCalls;
}
BENCHMARK(BM_GameDrawFrameWithPile)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a driver that is already set in the environment. This has to run
    // before the benchmarks, since they open the windows.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
