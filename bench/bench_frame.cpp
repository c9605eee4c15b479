// Whole frames of the shipped game scene, headless: a level played as a player
// plays it (tap a product, hold a finger on the counter). Two cases:
//   HeaviestLevel  the dearest product of the shipped content with every
//                  upgrade at its top, from the tap to the end of the sweep;
//   BusiestLevel   the shipped level of 1 to 40 on which a player who holds
//                  the finger down drops the most pieces, with the upgrades
//                  that player has there (found by the balance simulator);
//   Stress         20 pieces a burst while the finger is held for 20 s.
// Each reports the mean and slowest frame, the part spent in the physics step
// (PhysicsWorld::FixedStep, timed by two modules stepped around it), the rest,
// the live rigid bodies at the peak beside the most pieces dropped within one
// body lifetime (5 s coins, 6.5 s notes), the share of the pieces lying on the
// counter top at the win (or at the end) and the peak memory; and then steps a
// bare Bullet world fed the same bodies at the same steps, for comparison.
// Goals on the heaviest and the busiest level: mean frame < 2 ms, slowest < 8 ms,
// physics_vs_bare <= 1.25, peak_bodies <= bodies_bound, peak_rss_mb < 100.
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
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "template/levels/LevelManager.h"
#include "template/save_load/GlobalVariables.h"
#include "template/save_load/SaveLoadController.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

namespace tuning = engine::physics_tuning;

// The time this thread spends working, so that the figures hold on a machine
// shared with other work (wall time there counts waits for a core too).
struct Clock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<Clock>;
    static constexpr bool is_steady = true;
    static time_point now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(duration(std::int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec));
    }
};
constexpr float Frame = 1.0f / 60.0f;
constexpr float Step = 0.02f;
constexpr float MaxSpin = 7; // rad/s, the engine's default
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

// A body placed by the spawner, as the bare world needs it.
struct Drop {
    int step;      // fixed steps taken before it was placed
    int lifeSteps; // steps until its body is removed
    btVector3 half;
    float margin, mass, drag, angularDrag;
    btTransform pose;
    btVector3 force, torque;
};

struct Run {
    std::vector<double> frames, physics;
    int peakBodies = 0;
    int bodyBound = 0;            // the most pieces dropped within one body lifetime
    double onCounterFraction = 0; // at the win
    double landedFraction = 0;    // once what was in the air at the win has come down
    int steps = 0;
    std::vector<Drop> drops;
};

long PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

btVector3 Bt(engine::Vector3 v) {
    return {v.x, v.y, v.z};
}

Drop Describe(engine::Object& piece, MoneyType kind, int step) {
    auto* box = piece.GetComponent<engine::BoxCollider>();
    auto* body = piece.GetComponent<engine::Rigidbody>();
    const engine::Vector3 half = box->Size() * glm::abs(piece.transform().LossyScale()) * 0.5f;
    const float smallest = std::min({half.x, half.y, half.z});
    const engine::Quaternion q = piece.transform().Rotation();
    Drop d{step,
           0,
           Bt(half),
           std::min(0.04f, smallest * 0.2f),
           body ? body->Mass() : 1.0f,
           body ? body->Drag() : 0.0f,
           body ? body->AngularDrag() : 0.05f,
           btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(piece.transform().Position())),
           btVector3(0, 0, 0),
           btVector3(0, 0, 0)};
    if (IsCoin(kind)) {
        d.force = {0, -30, 0};
        d.torque = {0, 200, 0};
        d.lifeSteps = static_cast<int>(std::lround(5.0 / Step));
    } else {
        d.force = {0, 90, 90};
        d.torque = {1.5f, 0, 0};
        d.lifeSteps = static_cast<int>(std::lround(6.5 / Step));
    }
    return d;
}

class Session {
public:
    Session() {
        char pattern[] = "/tmp/cashier-bench-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        engine::DataDirectory::SetOverride(dir_);
        engine::Log::SetStderrEnabled(false);
        engine_ = std::make_unique<engine::Engine>();
        engine_->GetModule<BeforePhysics>();
        engine_->GetModule<engine::PhysicsWorld>();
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

    // One measured frame; new pieces are noted for the bare world.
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
            run.drops.push_back(
                Describe(t.GetChild(i)->gameObject(), spawner->ItemToSpawn(), gPhysicsClock.steps));
        seen_ = std::max(seen_, t.ChildCount() - 1);
        int recent = 0;
        for (const Drop& d : run.drops)
            recent += d.step + d.lifeSteps > gPhysicsClock.steps ? 1 : 0;
        run.bodyBound = std::max(run.bodyBound, recent);
    }

    // The pieces on the counter top, as a share of those dropped.
    static double OnCounterFraction() {
        const scenes::CounterPile pile = scenes::PiecesOnCounter();
        return pile.dropped > 0 ? static_cast<double>(pile.onCounter) / pile.dropped : 0.0;
    }

    engine::Engine& Engine() { return *engine_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    int seen_ = 0;
};

// The same bodies in a bare Bullet world with the engine's settings: each is
// added at its step with its push, and at the end of its life becomes a static
// object where it lies, as the engine leaves its collider.
double BareWorldMsPerStep(const Run& run) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, -9.81f, 0});
    world.getSolverInfo().m_numIterations = tuning::SolverIterations;
    world.getSolverInfo().m_splitImpulse = true;
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = -tuning::SplitImpulseFrom;
    world.setForceUpdateAllAabbs(false);
    gDeactivationTime = tuning::SleepAfter;
    gContactBreakingThreshold = tuning::ContactDistance;
    gDbvtMargin = tuning::BroadphaseMargin;
    btBoxShape counterShape(btVector3(1.25f, 0.5f, 0.75f));
    btCollisionObject counter;
    counter.setCollisionShape(&counterShape);
    counter.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, 0.5f, 0}));
    world.addCollisionObject(&counter);

    struct Live {
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCollisionObject> rest;
        int removeAt;
    };
    std::vector<Live> live;
    live.reserve(run.drops.size());
    size_t next = 0;
    Clock::duration stepping{};
    for (int step = 0; step <= run.steps; ++step) {
        for (; next < run.drops.size() && run.drops[next].step <= step; ++next) {
            const Drop& d = run.drops[next];
            Live l;
            l.shape = std::make_unique<btBoxShape>(d.half);
            l.shape->setMargin(d.margin);
            btVector3 inertia;
            l.shape->calculateLocalInertia(d.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(d.mass, nullptr, l.shape.get(), inertia);
            info.m_startWorldTransform = d.pose;
            info.m_linearDamping = 1.0f - std::exp(-d.drag);
            info.m_angularDamping = 1.0f - std::exp(-d.angularDrag);
            info.m_linearSleepingThreshold = tuning::SleepLinear;
            info.m_angularSleepingThreshold = tuning::SleepAngular;
            l.body = std::make_unique<btRigidBody>(info);
            const float thin = std::max(d.half[d.half.minAxis()], 1e-3f);
            l.body->setCcdMotionThreshold(thin * 3);
            l.body->setCcdSweptSphereRadius(thin * 0.8f);
            world.addRigidBody(l.body.get());
            l.body->applyCentralForce(d.force);
            // The engine holds spin to 7 rad/s; without it the pieces would
            // fly off and leave the bare world an empty counter to step.
            btVector3 spin = l.body->getInvInertiaTensorWorld() * d.torque * Step;
            if (spin.length() > MaxSpin) spin *= MaxSpin / spin.length();
            l.body->setAngularVelocity(spin);
            l.removeAt = d.step + d.lifeSteps;
            live.push_back(std::move(l));
        }
        for (Live& l : live)
            if (l.body && l.removeAt == step) {
                l.rest = std::make_unique<btCollisionObject>();
                l.rest->setCollisionShape(l.shape.get());
                l.rest->setWorldTransform(l.body->getWorldTransform());
                world.removeRigidBody(l.body.get());
                l.body.reset();
                world.addCollisionObject(l.rest.get());
            }
        const auto t0 = Clock::now();
        world.stepSimulation(Step, 0, Step);
        stepping += Clock::now() - t0;
        for (Live& l : live)
            if (l.body && l.body->getAngularVelocity().length() > MaxSpin)
                l.body->setAngularVelocity(l.body->getAngularVelocity().normalized() * MaxSpin);
    }
    for (Live& l : live) {
        if (l.body) world.removeRigidBody(l.body.get());
        if (l.rest) world.removeCollisionObject(l.rest.get());
    }
    world.removeCollisionObject(&counter);
    return Ms(stepping) / std::max(1, run.steps);
}

void Report(benchmark::State& state, const Run& run) {
    double sum = 0, slowest = 0, physics = 0, other = 0;
    for (size_t i = 0; i < run.frames.size(); ++i) {
        sum += run.frames[i];
        slowest = std::max(slowest, run.frames[i]);
        physics += run.physics[i];
        other += run.frames[i] - run.physics[i];
    }
    const double n = static_cast<double>(std::max<size_t>(1, run.frames.size()));
    const double physicsPerStep = physics / std::max(1, run.steps);
    const long peakRss = PeakRssMb(); // the game's, before the bare world adds its own
    const double bare = BareWorldMsPerStep(run);
    state.counters["frames"] = n;
    state.counters["mean_frame_ms"] = sum / n;
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["physics_ms_per_frame"] = physics / n;
    state.counters["other_ms_per_frame"] = other / n;
    state.counters["physics_ms_per_step"] = physicsPerStep;
    state.counters["bare_bullet_ms_per_step"] = bare;
    state.counters["physics_vs_bare"] = bare > 0 ? physicsPerStep / bare : 0;
    state.counters["pieces"] = static_cast<double>(run.drops.size());
    state.counters["peak_bodies"] = run.peakBodies;
    state.counters["bodies_bound"] = run.bodyBound;
    state.counters["on_counter_fraction"] = run.onCounterFraction;
    if (run.landedFraction > 0) state.counters["landed_fraction"] = run.landedFraction;
    state.counters["peak_rss_mb"] = static_cast<double>(peakRss);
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
    for (auto _ : state) {
        Run run;
        Session s;
        s.Prepare(19, play.amountMaxIndex, play.pointsMaxIndex, level + 1);
        if (!s.Choose(product)) {
            state.SkipWithError("the product could not be tapped");
            return;
        }
        s.Hold();
        for (int i = 0; i < 60 * 60 && !scenes::LevelWon(); ++i)
            s.Measure(run);
        run.onCounterFraction = Session::OnCounterFraction();
        s.Release();
        for (int i = 0; i < 42; ++i) // 0.7 s: what was in the air has landed, the sweep waits
            s.Measure(run);
        run.landedFraction = Session::OnCounterFraction();
        for (int i = 42; i < 60 * 3; ++i) // through the sweep and the hand-over
            s.Measure(run);
        Report(state, run);
        state.counters["won"] = scenes::LevelWon();
    }
}

// Plays a prepared level from the tap on `product` to the end of the hand-over.
void PlayPrepared(benchmark::State& state, Session& s, int product) {
    Run run;
    if (!s.Choose(product)) {
        state.SkipWithError("the product could not be tapped");
        return;
    }
    s.Hold();
    for (int i = 0; i < 60 * 60 && !scenes::LevelWon(); ++i)
        s.Measure(run);
    run.onCounterFraction = Session::OnCounterFraction();
    s.Release();
    for (int i = 0; i < 60 * 3; ++i)
        s.Measure(run);
    Report(state, run);
    state.counters["won"] = scenes::LevelWon();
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
    for (auto _ : state) {
        Session s;
        s.Prepare(busiest->speed, busiest->amount, busiest->pointsUpgrade, busiest->level,
                  busiest->ladderIndex);
        PlayPrepared(state, s, product);
    }
    state.counters["level"] = busiest->level;
}

void Stress(benchmark::State& state) {
    const auto& play = scenes::Gameplay();
    const int last = static_cast<int>(play.levelProducts.size());
    for (auto _ : state) {
        Run run;
        Session s;
        s.Prepare(0, 0, 0, last);
        if (!s.Choose(static_cast<int>(play.levelProducts.back().size()) - 1)) {
            state.SkipWithError("the product could not be tapped");
            return;
        }
        GameController::instance->SetSpawnValue(20);
        s.Hold();
        for (int i = 0; i < 60 * 20; ++i)
            s.Measure(run);
        run.onCounterFraction = Session::OnCounterFraction();
        s.Release();
        Report(state, run);
        state.counters["won"] = scenes::LevelWon();
    }
}

} // namespace

BENCHMARK(HeaviestLevel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestLevel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Stress)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
