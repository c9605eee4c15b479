// Whole frames of the shipped game scene, headless: a level played as a player
// plays it (tap a product, hold a finger on the counter). Two cases:
//   HeaviestLevel  the dearest product of the shipped content with every
//                  upgrade at its top, from the tap to the end of the sweep;
//   BusiestLevel   the shipped level of 1 to 40 on which a player who holds
//                  the finger down drops the most pieces, with the upgrades
//                  that player has there (found by the balance simulator);
//   Stress         20 pieces a burst while the finger is held for 20 s.
// Each case is played twice on the same drops: as the game plays it, and as
// the full simulation (no body held at rest), the reference for both the cost
// and the look of the pile. Each reports the mean and slowest frame, the part
// spent in the physics step (PhysicsWorld::FixedStep, timed by two modules
// stepped around it), the rest, the live rigid bodies at the peak beside the
// most pieces dropped within one body lifetime (5 s coins, 6.5 s notes), the
// share of the pieces lying on the counter top at the win (or at the end), the
// share kept then (not fallen off: on the top or still in the air above it),
// the share on the top once what was in the air has landed, the pieces that
// left the counter, the pile's shape (the pieces' mean distance from its
// centre, its height), the peak memory, and the same figures of the full
// simulation with their ratios.
// Goals on the heaviest and the busiest level: mean frame < 2 ms, slowest < 6 ms,
// cost_vs_full <= 0.25, spread_vs_full and height_vs_full within 0.85-1.15,
// kept_fraction and landed_fraction >= 0.96, peak_bodies <= bodies_bound,
// peak_rss_mb < 100.
#include "app/balance/BalanceContent.h"
#include "app/balance/Profile.h"
#include "app/balance/Simulator.h"
#include "cashier/content/GameContent.h"
#include "cashier/content/GameplayContent.h"
#include "cashier/gameplay/GameController.h"
#include "cashier/gameplay/MoneyType.h"
#include "cashier/gameplay/PoolManager.h"
#include "cashier/gameplay/ProductItem.h"
#include "cashier/gameplay/Spawner.h"
#include "cashier/scenes/GameScenes.h"
#include "cashier/scenes/GameplayQueries.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/core/ThreadClock.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "template/levels/LevelManager.h"
#include "template/save_load/GlobalVariables.h"
#include "template/save_load/SaveLoadController.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = engine::ThreadClock;
constexpr float Frame = 1.0f / 60.0f;
constexpr float Step = 0.02f;
constexpr engine::Vector2 HoldPoint{540, 800};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Stepped just before and just after the physics world (modules step in the
// order they were made), so the difference is the physics step alone.
struct PhysicsClock {
    Clock::time_point started;
    double frameMs = 0;
    int steps = 0;
};
PhysicsClock gPhysicsClock;
struct BeforePhysics : engine::EngineModule {
    void FixedStep(float) override { gPhysicsClock.started = Clock::now(); }
};
struct AfterPhysics : engine::EngineModule {
    void FixedStep(float) override {
        gPhysicsClock.frameMs += Ms(Clock::now() - gPhysicsClock.started);
        ++gPhysicsClock.steps;
    }
};

// A piece placed by the spawner: when, and for how long it has a body.
struct Drop {
    int step;      // fixed steps taken before it was placed
    int lifeSteps; // steps until its body is removed
};

struct Run {
    std::vector<double> frames, physics;
    int peakBodies = 0;
    int bodyBound = 0;            // the most pieces dropped within one body lifetime
    double onCounterFraction = 0; // at the win
    // At the win, the share not lost: on the counter top or still in the air
    // above it (the last bursts are falling then: on the heaviest level some
    // 4 % of the notes, in the full simulation as much as in held mode).
    double keptFraction = 0;
    double landedFraction = 0;  // once what was in the air at the win has come down
    scenes::CounterPile landed; // the pile then
    int steps = 0;
    std::vector<Drop> drops;
};

long PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

Drop Describe(MoneyType kind, int step) {
    const double life = IsCoin(kind) ? 5.0 : 6.5;
    return {step, static_cast<int>(std::lround(life / Step))};
}

class Session {
public:
    explicit Session(bool holdAtRest) {
        char pattern[] = "/tmp/cashier-bench-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        engine::DataDirectory::SetOverride(dir_);
        engine::Log::SetStderrEnabled(false);
        engine_ = std::make_unique<engine::Engine>();
        engine_->GetModule<BeforePhysics>();
        engine_->GetModule<engine::PhysicsWorld>().SetHoldAtRest(holdAtRest);
        engine_->GetModule<AfterPhysics>();
        engine::Random::Global().Seed(3);
        scenes::RegisterGameScenes(*engine_);
    }
    ~Session() {
        engine_.reset();
        GlobalVariables::GameData.reset();
        engine::DataDirectory::SetOverride({});
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        engine::Log::SetStderrEnabled(true);
    }

    // Upgrade levels as stored by purchases, and the level to play; the money
    // count ladder stands at the speed level unless told otherwise.
    void Prepare(int speedLadder, int amountLevel, int pointsLevel, int levelNumber,
                 int moneyLadder = -1) {
        auto& prefs = engine::Preferences::Shared();
        prefs.SetInt("noOfMoney", moneyLadder < 0 ? speedLadder : moneyLadder);
        prefs.SetInt("Speedindex", speedLadder);
        prefs.SetInt("Amountindex", amountLevel);
        prefs.SetInt("Pointsindex", pointsLevel);
        prefs.SetInt("isAlreadyChanged", 1);
        engine_->LoadSceneNow(scenes::kGameSceneIndex);
        engine_->Step(Frame);
        GlobalVariables::GameData->LevelNumber = levelNumber;
        SaveLoadController::Instance->SaveGameData();
        engine_->LoadSceneNow(scenes::kGameSceneIndex);
        engine_->Step(Frame);
    }

    bool Choose(int product) {
        for (int i = 0; i < 300 && !scenes::ProductRowSelectable(); ++i)
            engine_->Step(Frame);
        auto at = scenes::ProductScreenPoint(product);
        if (!at) return false;
        engine_->GetInput().FeedFingerDown(0, *at);
        engine_->Step(Frame);
        engine_->GetInput().FeedFingerUp(0, *at);
        engine_->Step(Frame);
        return true;
    }

    void Hold() { engine_->GetInput().FeedFingerDown(1, HoldPoint); }
    void Release() { engine_->GetInput().FeedFingerUp(1, HoldPoint); }

    // One measured frame; new pieces are noted for the bound on live bodies.
    void Measure(Run& run) {
        gPhysicsClock.frameMs = 0;
        const auto t0 = Clock::now();
        engine_->Step(Frame);
        run.frames.push_back(Ms(Clock::now() - t0));
        run.physics.push_back(gPhysicsClock.frameMs);
        run.steps = gPhysicsClock.steps;
        auto& world = engine_->GetModule<engine::PhysicsWorld>();
        run.peakBodies = std::max(run.peakBodies, world.RigidbodyCount());
        PoolManager* pool = PoolManager::instance.Get();
        Spawner* spawner = engine::FindObjectOfType<Spawner>();
        if (!pool || !spawner) return;
        engine::Transform& t = pool->transform();
        for (int i = seen_ + 1; i < t.ChildCount(); ++i)
            run.drops.push_back(Describe(spawner->ItemToSpawn(), gPhysicsClock.steps));
        seen_ = std::max(seen_, t.ChildCount() - 1);
        int recent = 0;
        for (const Drop& d : run.drops)
            recent += d.step + d.lifeSteps > gPhysicsClock.steps ? 1 : 0;
        run.bodyBound = std::max(run.bodyBound, recent);
    }

    // The pieces not fallen off the counter, as a share of those dropped.
    static double KeptFraction(const scenes::CounterPile& pile) {
        return pile.dropped > 0 ? 1.0 - static_cast<double>(pile.offCounter) / pile.dropped : 0.0;
    }
    // The pieces on the counter top, as a share of those dropped.
    static double Fraction(const scenes::CounterPile& pile) {
        return pile.dropped > 0 ? static_cast<double>(pile.onCounter) / pile.dropped : 0.0;
    }

    engine::Engine& Engine() { return *engine_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    int seen_ = 0;
};

struct Figures {
    double mean = 0, slowest = 0, physics = 0, other = 0;
};

Figures Sum(const Run& run) {
    Figures f;
    for (size_t i = 0; i < run.frames.size(); ++i) {
        f.mean += run.frames[i];
        f.slowest = std::max(f.slowest, run.frames[i]);
        f.physics += run.physics[i];
        f.other += run.frames[i] - run.physics[i];
    }
    const double n = static_cast<double>(std::max<size_t>(1, run.frames.size()));
    f.mean /= n;
    f.physics /= n;
    f.other /= n;
    return f;
}

double Ratio(double a, double b) {
    return b > 0 ? a / b : 0;
}

// The game's run, and the full simulation's of the same drops beside it.
void Report(benchmark::State& state, const Run& run, const Run& full) {
    const Figures f = Sum(run), g = Sum(full);
    state.counters["frames"] = static_cast<double>(run.frames.size());
    state.counters["mean_frame_ms"] = f.mean;
    state.counters["slowest_frame_ms"] = f.slowest;
    state.counters["physics_ms_per_frame"] = f.physics;
    state.counters["other_ms_per_frame"] = f.other;
    state.counters["physics_ms_per_step"] = Ratio(f.physics * run.frames.size(), run.steps);
    state.counters["pieces"] = static_cast<double>(run.drops.size());
    state.counters["peak_bodies"] = run.peakBodies;
    state.counters["bodies_bound"] = run.bodyBound;
    state.counters["on_counter_fraction"] = run.onCounterFraction;
    state.counters["kept_fraction"] = run.keptFraction;
    state.counters["landed_fraction"] = run.landedFraction;
    state.counters["off_counter"] = run.landed.offCounter;
    state.counters["pile_spread_m"] = run.landed.spread;
    state.counters["pile_height_m"] = run.landed.height;
    state.counters["full_mean_frame_ms"] = g.mean;
    state.counters["full_slowest_frame_ms"] = g.slowest;
    state.counters["full_on_counter_fraction"] = full.onCounterFraction;
    state.counters["full_kept_fraction"] = full.keptFraction;
    state.counters["full_landed_fraction"] = full.landedFraction;
    state.counters["full_off_counter"] = full.landed.offCounter;
    state.counters["cost_vs_full"] = Ratio(f.mean, g.mean);
    state.counters["spread_vs_full"] = Ratio(run.landed.spread, full.landed.spread);
    state.counters["height_vs_full"] = Ratio(run.landed.height, full.landed.height);
    state.counters["peak_rss_mb"] = static_cast<double>(PeakRssMb());
}

// At the win (or the end of the holding): the shares on the top and kept,
// then the finger lifted and 0.7 s for what was in the air to land, and the pile.
void LiftAndLand(Session& s, Run& run) {
    const scenes::CounterPile atWin = scenes::PiecesOnCounter();
    run.onCounterFraction = Session::Fraction(atWin);
    run.keptFraction = Session::KeptFraction(atWin);
    s.Release();
    for (int i = 0; i < 42; ++i)
        s.Measure(run);
    run.landed = scenes::PiecesOnCounter();
    run.landedFraction = Session::Fraction(run.landed);
}

// Plays a prepared level from the tap on `product`: the finger held until the
// win, 0.7 s for what was in the air to land (the sweep waits that long),
// then through the sweep and the hand-over.
bool Play(Session& s, int product, Run& run) {
    if (!s.Choose(product)) return false;
    s.Hold();
    for (int i = 0; i < 60 * 60 && !scenes::LevelWon(); ++i)
        s.Measure(run);
    LiftAndLand(s, run);
    for (int i = 42; i < 60 * 3; ++i)
        s.Measure(run);
    return true;
}

// One case, as the game plays it and as the full simulation does.
template <class Prepare>
void PlayBoth(benchmark::State& state, int product, const Prepare& prepare) {
    Run runs[2];
    bool won = false;
    for (const bool hold : {true, false}) {
        Session s(hold);
        prepare(s);
        if (!Play(s, product, runs[hold ? 0 : 1])) {
            state.SkipWithError("the product could not be tapped");
            return;
        }
        if (hold) won = scenes::LevelWon();
    }
    Report(state, runs[0], runs[1]);
    state.counters["won"] = won;
}

// The level with the dearest product of the content, every upgrade at its top.
void HeaviestLevel(benchmark::State& state) {
    const auto& play = scenes::Gameplay();
    int level = 0, product = 0, dearest = -1;
    for (size_t l = 0; l < play.levelProducts.size(); ++l)
        for (size_t p = 0; p < play.levelProducts[l].size(); ++p)
            if (play.levelProducts[l][p].price > dearest) {
                dearest = play.levelProducts[l][p].price;
                level = static_cast<int>(l), product = static_cast<int>(p);
            }
    for (auto _ : state)
        PlayBoth(state, product, [&](Session& s) {
            s.Prepare(19, play.amountMaxIndex, play.pointsMaxIndex, level + 1);
        });
}

void BusiestLevel(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    balance::SimulatorOptions options;
    options.levels = 40;
    balance::Simulator simulator(balance::ShippedContent(), options);
    const auto rows = simulator.Run(balance::ProfileNamed("holder"));
    engine::Log::SetStderrEnabled(true);
    const auto busiest = std::max_element(
        rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.pieces < b.pieces; });
    if (busiest == rows.end()) {
        state.SkipWithError("no level was played");
        return;
    }
    const auto& products = scenes::Gameplay().levelProducts.at(busiest->level - 1);
    int product = 0;
    for (size_t p = 0; p < products.size(); ++p)
        if (products[p].name == busiest->product) product = static_cast<int>(p);
    for (auto _ : state)
        PlayBoth(state, product, [&](Session& s) {
            s.Prepare(busiest->speed, busiest->amount, busiest->pointsUpgrade, busiest->level,
                      busiest->ladderIndex);
        });
    state.counters["level"] = busiest->level;
}

// 20 pieces a burst while the finger is held for 20 s, on the last level.
void Stress(benchmark::State& state) {
    const auto& play = scenes::Gameplay();
    const int last = static_cast<int>(play.levelProducts.size());
    const int product = static_cast<int>(play.levelProducts.back().size()) - 1;
    for (auto _ : state) {
        Run runs[2];
        bool won = false;
        for (const bool hold : {true, false}) {
            Run& run = runs[hold ? 0 : 1];
            Session s(hold);
            s.Prepare(0, 0, 0, last);
            if (!s.Choose(product)) {
                state.SkipWithError("the product could not be tapped");
                return;
            }
            GameController::instance->SetSpawnValue(20);
            s.Hold();
            for (int i = 0; i < 60 * 20; ++i)
                s.Measure(run);
            LiftAndLand(s, run);
            if (hold) won = scenes::LevelWon();
        }
        Report(state, runs[0], runs[1]);
        state.counters["won"] = won;
    }
}

} // namespace

BENCHMARK(HeaviestLevel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestLevel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Stress)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
