// Thin money pieces dropped onto a counter: the engine's physics against a bare
// Bullet world with the same bodies and settings. One iteration is one 1/60 s
// frame; 180 iterations cover the drop and the settling of 3 s.
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;
const Vector3 PieceSize{0.3f, 0.02f, 0.3f};
const Vector3 CounterSize{2.4f, 1.0f, 1.6f};

struct Drop {
    Vector3 position;
    Vector3 euler;
};

// Layers of a 6 x 4 grid with some jitter, so no two pieces start overlapping.
std::vector<Drop> Drops(int count) {
    // The fixed seed gives both benchmarks the same list of drops for the same count, so their
    // times compare like with like.
    Random r(7);
    std::vector<Drop> drops;
    for (int i = 0; i < count; ++i) {
        // Piece 30 has layer 1 and cell 6, which is column 0 of row 1: x is about -0.85, z about
        // -0.17 and y 0.42.
        int layer = i / 24, cell = i % 24;
        float x = -0.85f + 0.34f * static_cast<float>(cell % 6) + r.Range(-0.01f, 0.01f);
        float z = -0.51f + 0.34f * static_cast<float>(cell / 6) + r.Range(-0.01f, 0.01f);
        float y = 0.3f + 0.12f * static_cast<float>(layer);
        drops.push_back({{x, y, z}, {r.Range(-20.0f, 20.0f), r.Range(0.0f, 360.0f), 0}});
    }
    return drops;
}

void EngineDrop(benchmark::State& state) {
    // CreateObject is given no engine, so the engine has to exist before the first object is made.
    Engine e;
    Object* counter = CreateObject("counter");
    counter->transform().SetPosition({0, -0.5f, 0});
    counter->AddComponent<BoxCollider>(CounterSize);
    for (const Drop& d : Drops(static_cast<int>(state.range(0)))) {
        Object* o = CreateObject("piece");
        o->transform().SetPosition(d.position);
        o->transform().SetEulerAngles(d.euler);
        o->AddComponent<BoxCollider>(PieceSize);
        o->AddComponent<Rigidbody>()->SetMass(0.05f);
    }
    // The iterations carry one simulation forward and do not repeat a frame, so the reported time
    // is an average over falling, landing and settling.
    for (auto _ : state)
        e.Step(Frame);
}

// The same bodies in Bullet with nothing of the engine around it.
void BareBulletDrop(benchmark::State& state) {
    // The world keeps pointers to these four objects. Declared before it, they are destroyed after
    // it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, -9.81f, 0});
    world.getSolverInfo().m_numIterations = physics_tuning::SolverIterations;
    world.getSolverInfo().m_splitImpulse = true;
    // Bullet expects penetration as a negative distance, hence the flipped sign.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = -physics_tuning::SplitImpulseFrom;
    world.setForceUpdateAllAabbs(false);
    // These three are Bullet globals, not settings of this world, so they keep their values after
    // the function returns.
    gDeactivationTime = physics_tuning::SleepAfter;
    gContactBreakingThreshold = physics_tuning::ContactDistance;
    gDbvtMargin = physics_tuning::BroadphaseMargin;

    // btBoxShape takes half extents, so the 2.4 x 1 x 1.6 counter becomes 1.2, 0.5, 0.8.
    btBoxShape counterShape(btVector3(CounterSize.x, CounterSize.y, CounterSize.z) * 0.5f);
    btCollisionObject counter;
    counter.setCollisionShape(&counterShape);
    counter.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
    counter.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(&counter);

    btBoxShape pieceShape(btVector3(PieceSize.x, PieceSize.y, PieceSize.z) * 0.5f);
    // Half the piece's thickness is 0.01, and the collision margin has to stay well below that.
    pieceShape.setMargin(0.002f);
    btVector3 inertia;
    pieceShape.calculateLocalInertia(0.05f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (const Drop& d : Drops(static_cast<int>(state.range(0)))) {
        Quaternion q = math::Euler(d.euler);
        btRigidBody::btRigidBodyConstructionInfo info(0.05f, nullptr, &pieceShape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion(q.x, q.y, q.z, q.w),
                                                 {d.position.x, d.position.y, d.position.z});
        info.m_linearSleepingThreshold = physics_tuning::SleepLinear;
        info.m_angularSleepingThreshold = physics_tuning::SleepAngular;
        // Bullet scales angular velocity by (1 - damping)^dt. This damping, about 0.0488, makes
        // that exp(-0.05 * dt).
        info.m_angularDamping = 1.0f - std::exp(-0.05f);
        auto body = std::make_unique<btRigidBody>(info);
        // The swept test starts once a piece moves more than 0.01, half its thickness, in one
        // step.
        body->setCcdMotionThreshold(0.01f);
        body->setCcdSweptSphereRadius(0.008f);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }
    // Substeps last 0.02 s, longer than a frame, so some frames only add to Bullet's clock: 180
    // frames make about 150 substeps.
    for (auto _ : state)
        world.stepSimulation(Frame, 2, 0.02f);
    // The world does not own the bodies, and the vector is destroyed before it, so they are taken
    // out first.
    for (auto& b : bodies)
        world.removeRigidBody(b.get());
    world.removeCollisionObject(&counter);
}

} // namespace

// The count is fixed because a library-chosen one would change the share of settled frames in the
// average.
BENCHMARK(EngineDrop)->Arg(155)->Arg(310)->Iterations(180)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBulletDrop)->Arg(155)->Arg(310)->Iterations(180)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
