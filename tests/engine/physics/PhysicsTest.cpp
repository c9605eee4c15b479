#include "engine/physics/Physics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTestSupport.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>

using namespace engine;
using namespace enginetest;

namespace {

constexpr float Step = 0.02f;

Object* Box(const std::string& name, const Vector3& at, const Vector3& size, int layer = 0) {
    Object* o = CreateObject(name);
    o->layer = layer;
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>(size);
    return o;
}

Rigidbody* Body(Object* o, float mass = 1, bool gravity = true) {
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(gravity);
    return rb;
}

Ray Down(float x, float y, float z) {
    return Ray{{x, y, z}, {0, -1, 0}};
}

// Removes its own object's rigid body after some seconds of real time.
class BodyRemover : public Component {
public:
    Routine RemoveAfter(float seconds) {
        co_await WaitForRealSeconds{seconds};
        Destroy(GetComponent<Rigidbody>());
    }
};

// Keeps the impacts it sees in its update hook, frame by frame.
class ImpactLog : public Component {
public:
    std::vector<std::vector<Impact>> frames;

protected:
    void Update() override {
        frames.push_back(Engine::Current().GetModule<PhysicsWorld>().Impacts());
    }
};

} // namespace

TEST(Physics, PlainForceActsForOneStepScaledByStepAndMass) {
    Engine e;
    Object* o = Box("piece", {0, 0, 0}, {0.3f, 0.02f, 0.3f});
    Rigidbody* rb = Body(o, 2.0f, false);
    rb->SetMaxAngularVelocity(1000); // the spin limit is tested on its own below
    rb->AddForce({0, -30, 0});
    rb->AddTorque({0, 200, 0});
    e.Step(Step); // exactly one fixed step
    EXPECT_NEAR(rb->Velocity().y, -30.0f / 2.0f * Step, 1e-5f);
    Vector3 inertia = rb->InertiaTensor();
    EXPECT_NEAR(inertia.y, 2.0f / 12.0f * (0.3f * 0.3f + 0.3f * 0.3f), 1e-5f);
    EXPECT_NEAR(rb->AngularVelocity().y, 200.0f / inertia.y * Step, 1e-3f);
    e.Step(Step); // the force is spent
    EXPECT_NEAR(rb->Velocity().y, -30.0f / 2.0f * Step, 1e-5f);

    rb->AddForce({4, 0, 0}, ForceMode::Impulse);
    e.Step(Step);
    EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-5f);
}

TEST(Physics, BodiesStartWithTheEngineDefaults) {
    Engine e;
    auto* rb = CreateObject("piece")->AddComponent<Rigidbody>();
    EXPECT_EQ(rb->Mass(), 1.0f);
    EXPECT_EQ(rb->Drag(), 0.0f);
    EXPECT_EQ(rb->AngularDrag(), 0.05f);
    EXPECT_EQ(rb->MaxAngularVelocity(), 7.0f);
    EXPECT_EQ(rb->MaxDepenetrationVelocity(), 10.0f);
}

// A torque that alone would spin a light coin-sized body to about 1e5 rad/s.
TEST(Physics, SpinIsHeldToTheBodysLimitDuringAndAfterEveryStep) {
    struct Case {
        float limit; // < 0: the default
        float expected;
    };
    for (Case c : {Case{-1, 7}, Case{50, 50}, Case{0, 0}}) {
        Engine e;
        Object* o = Box("coin", {0, 0, 0}, {0.1f, 0.017f, 0.1f});
        Rigidbody* rb = Body(o, 0.01f, false);
        if (c.limit >= 0) rb->SetMaxAngularVelocity(c.limit);
        rb->AddTorque({0, 200, 0});
        e.Step(Step);
        EXPECT_NEAR(glm::length(rb->AngularVelocity()), c.expected, 1e-3f) << c.limit;
        // It turned at no more than the limit during that step.
        const float turned = glm::degrees(glm::angle(o->transform().Rotation()));
        EXPECT_LE(turned, glm::degrees(c.expected * Step) + 1e-2f) << c.limit;

        rb->SetAngularVelocity({0, 0, 1e4f}); // set directly, held after the next step
        e.Step(Step);
        EXPECT_LE(glm::length(rb->AngularVelocity()), c.expected + 1e-3f) << c.limit;
        rb->SetAngularVelocity({0, 0, c.expected * 1.5f + 0.5f}); // only a little too fast
        e.Step(Step);
        EXPECT_LE(glm::length(rb->AngularVelocity()), c.expected + 1e-3f) << c.limit;
    }
}

// Two boxes made almost one inside the other are pushed apart no faster than
// their limit (unlimited, the large pair would part at about 20 m/s) and keep
// no speed from it once apart.
TEST(Physics, OverlappingBodiesSeparateNoFasterThanTheirLimit) {
    struct Case {
        float size;
        float limit; // < 0: the default of 10 m/s
    };
    for (Case c : {Case{4, -1}, Case{1, 1}}) {
        Engine e;
        Object* a = Box("a", {0, 0, 0}, Vector3(c.size));
        Object* b = Box("b", {0.1f, 0, 0}, Vector3(c.size));
        Rigidbody* bodies[] = {Body(a, 1, false), Body(b, 1, false)};
        const float limit = c.limit < 0 ? 10.0f : c.limit;
        if (c.limit >= 0)
            for (Rigidbody* rb : bodies)
                rb->SetMaxDepenetrationVelocity(c.limit);
        Vector3 lastA = a->transform().Position(), lastB = b->transform().Position();
        float fastest = 0;
        for (int i = 0; i < 200; ++i) {
            e.Step(Step);
            const Vector3 pa = a->transform().Position(), pb = b->transform().Position();
            fastest =
                std::max({fastest, glm::length(pa - lastA) / Step, glm::length(pb - lastB) / Step});
            lastA = pa, lastB = pb;
        }
        EXPECT_LE(fastest, limit * 1.01f) << c.size;
        EXPECT_GT(fastest, limit * 0.5f) << c.size; // the limit is what held it back
        EXPECT_GT(b->transform().Position().x - a->transform().Position().x, c.size * 0.95f)
            << c.size;
        EXPECT_LT(glm::length(bodies[0]->Velocity()) + glm::length(bodies[1]->Velocity()), 1.0f)
            << c.size;
    }
}

TEST(Physics, PushGivenRightAfterActivationCounts) {
    Engine e;
    Object* o = Box("piece", {0, 0, 0}, Vector3(0.2f));
    Rigidbody* rb = Body(o, 1.0f, false);
    o->SetActive(false);
    e.Step(Step);
    o->SetActive(true);
    rb->AddForce({0, 0, 90});
    e.Step(Step);
    EXPECT_NEAR(rb->Velocity().z, 90 * Step, 1e-4f);
}

TEST(Physics, GravityFallAndRestOnAStaticCounter) {
    Engine e;
    Box("counter", {0, -0.5f, 0}, {4, 1, 4});
    Object* o = Box("piece", {0, 2, 0}, {0.3f, 0.02f, 0.3f});
    Body(o);
    e.StepFrames(25, Step); // 0.5 s of free fall: y = 2 - g t^2 / 2
    EXPECT_NEAR(o->transform().Position().y, 2.0f - 0.5f * 9.81f * 0.25f, 0.05f);
    e.StepSeconds(3.0, Step);
    EXPECT_NEAR(o->transform().Position().y, 0.01f, 0.01f);
    EXPECT_TRUE(o->GetComponent<Rigidbody>()->IsSleeping());
}

// A wide piece lies on a counter with a small one sliding round on it: one
// island that never rests as a whole. The wide one is held at rest under the
// moving one, still carries it, and is simulated again when something really
// acts on it, but not when a piece is merely set down on it.
TEST(Physics, ABodyAtRestUnderAMovingOneIsHeldUntilSomethingActsOnIt) {
    struct Case {
        const char* what;
        std::function<void(Object& wide)> act;
        bool wakes;
    };
    const Case cases[] = {
        {"a push",
         [](Object& w) {
             w.GetComponent<Rigidbody>()->AddForce({0, 0, 200});
         },
         true},
        {"a new velocity",
         [](Object& w) {
             w.GetComponent<Rigidbody>()->SetVelocity({0, 1, 0});
         },
         true},
        {"a move of its object",
         [](Object& w) {
             w.transform().SetPosition({0, 0.3f, 0.2f});
         },
         true},
        {"a hit",
         [](Object&) {
             Object* stone = Box("stone", {0.7f, 1.2f, 0.7f}, Vector3(0.2f));
             Body(stone)->SetVelocity({0, -4, 0});
         },
         true},
        {"a kinematic body moving into it",
         [](Object&) {
             // low enough to pass under the sliding piece
             Object* pusher = Box("pusher", {2.2f, 0.1f, 0}, Vector3(0.15f));
             Body(pusher, 1, false)->SetKinematic(true);
             Tweens::LocalMove(pusher->transform(), {0.8f, 0.1f, 0}, 0.2f).SetEase(Ease::Linear);
         },
         true},
        {"a piece set down on it",
         [](Object&) {
             Body(Box("card", {-0.6f, 0.212f, -0.6f}, {0.2f, 0.02f, 0.2f}));
         },
         false},
    };
    for (const Case& c : cases) {
        Engine e;
        e.GetModule<PhysicsWorld>().SetHoldBudget(0); // the resting rules at any count
        Box("counter", {0, -0.5f, 0}, {6, 1, 6});
        Object* wide = Box("wide", {0, 0.1f, 0}, {2, 0.2f, 2});
        Rigidbody* held = Body(wide);
        Object* small = Box("small", {0.3f, 0.3f, 0}, Vector3(0.2f));
        Rigidbody* moving = Body(small);
        float t = 0;
        auto slide = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds / Step); ++i, t += Step) {
                moving->SetVelocity(
                    {-0.3f * std::sin(t), moving->Velocity().y, 0.3f * std::cos(t)});
                e.Step(Step);
            }
        };
        slide(1.5);
        ASSERT_TRUE(held->IsSleeping()) << c.what;
        ASSERT_FALSE(moving->IsSleeping()) << c.what;
        const Vector3 restingAt = wide->transform().Position();
        slide(1.0);
        EXPECT_EQ(wide->transform().Position(), restingAt) << c.what;
        EXPECT_NEAR(small->transform().Position().y, 0.3f, 0.01f) << c.what; // still carried

        c.act(*wide);
        bool woke = false;
        for (int i = 0; i < 25 && !woke; ++i) {
            slide(Step);
            woke = !held->IsSleeping();
        }
        EXPECT_EQ(woke, c.wakes) << c.what;
    }
}

// A held piece wakes under a piece landing on it as slowly as half a metre a
// second: a live pile gives under that, and a held one that did not would let
// the piece skid down its side instead. A piece set down on it, or landing
// slower, leaves it held. A held sheet takes a landing over its whole face
// and wakes only under a harder one (woken sooner, sheets are knocked flat).
TEST(Physics, APieceLandingOnAHeldOneWakesItFromHalfAMetreASecond) {
    auto wakes = [](const Vector3& size, float mass, float landingSpeed) {
        Engine e;
        e.GetModule<PhysicsWorld>().SetHoldBudget(0); // the resting rules at any count
        Box("counter", {0, -0.5f, 0}, {6, 1, 6});
        Rigidbody* held = Body(Box("lower", {0, size.y / 2, 0}, size));
        e.StepFrames(30, Step);
        EXPECT_TRUE(held->IsSleeping());
        Rigidbody* upper = Body(Box("upper", {0, size.y * 1.5f + 0.005f, 0}, size), mass);
        upper->SetVelocity({0, -landingSpeed, 0});
        bool woke = false;
        for (int i = 0; i < 5 && !woke; ++i) {
            e.Step(Step);
            woke = !held->IsSleeping();
        }
        return woke;
    };
    const Vector3 plate{0.1f, 0.02f, 0.1f}, sheet{0.2f, 0.006f, 0.095f};
    struct Case {
        Vector3 size;
        float mass, speed;
        bool wakes;
    };
    const Case cases[] = {{plate, 1, 0, false},   {plate, 1, 0.2f, false}, {plate, 1, 0.5f, true},
                          {plate, 3, 0.4f, true}, {sheet, 3, 0.4f, false}, {sheet, 1, 3, true}};
    for (const Case& c : cases)
        EXPECT_EQ(wakes(c.size, c.mass, c.speed), c.wakes)
            << c.mass << " kg landing at " << c.speed << " m/s on a piece " << c.size.y
            << " m thick";
}

// Pieces raining onto a pile keep it jittering: every piece lying in it turns
// a little in the solver's hands, too fast for a free piece to come to rest.
// Those with others on them, lying on something fixed, are held at rest all
// the same, so that most of the pile rests while the rain goes on. Without
// the hold (the full simulation) the pile's island never sleeps under the
// rain; turning the hold off lets every held piece go at once.
TEST(Physics, MostOfAPileUnderARainOfPiecesRestsUnlessHoldingIsOff) {
    for (const bool hold : {true, false}) {
        Engine e;
        auto& world = e.GetModule<PhysicsWorld>();
        world.SetHoldAtRest(hold);
        EXPECT_EQ(world.HoldAtRest(), hold);
        Box("counter", {0, -0.5f, 0}, {4, 1, 4});
        std::mt19937 draw(7);
        std::uniform_real_distribution<float> spread(-0.15f, 0.15f);
        std::vector<Rigidbody*> pieces;
        for (int burst = 0; burst < 15; ++burst) {
            for (int i = 0; i < 10; ++i) {
                Object* coin = Box("coin", {spread(draw), 0.4f + 0.03f * i, spread(draw)},
                                   {0.1f, 0.01f, 0.1f});
                pieces.push_back(Body(coin));
            }
            e.StepFrames(8, Step); // a burst every 0.16 s
        }
        auto resting = [&] {
            return std::count_if(pieces.begin(), pieces.end(),
                                 [](const Rigidbody* rb) { return rb->IsSleeping(); });
        };
        if (hold) {
            EXPECT_GT(resting(), static_cast<long>(pieces.size()) / 2)
                << resting() << " of " << pieces.size();
            world.SetHoldAtRest(false);
            EXPECT_EQ(resting(), 0) << "turned off, it lets go of every piece";
        } else {
            EXPECT_LT(resting(), static_cast<long>(pieces.size()) / 10)
                << resting() << " of " << pieces.size();
        }
    }
}

// With a budget, the world holds bodies only while it simulates more than the
// budget's count: a small pile under a rain is simulated whole, a bigger one
// is held. Once over it, holding goes on until the bodies fall to three
// quarters of it; then the pieces held so far stay held, no new one is.
TEST(Physics, BodiesAreHeldOnlyWhileTheWorldSimulatesMoreThanItsBudget) {
    auto rain = [](Engine& e, int bursts) {
        Box("counter", {0, -0.5f, 0}, {4, 1, 4});
        std::mt19937 draw(7);
        std::uniform_real_distribution<float> spread(-0.15f, 0.15f);
        std::vector<Rigidbody*> pieces;
        bool everHeld = false;
        for (int burst = 0; burst < bursts; ++burst) {
            for (int i = 0; i < 10; ++i)
                pieces.push_back(Body(Box("coin", {spread(draw), 0.4f + 0.03f * i, spread(draw)},
                                          {0.1f, 0.01f, 0.1f})));
            for (int f = 0; f < 8; ++f) {
                e.Step(Step);
                everHeld = everHeld || e.GetModule<PhysicsWorld>().HoldingNow();
            }
        }
        return std::pair{pieces, everHeld};
    };
    auto resting = [](const std::vector<Rigidbody*>& pieces) {
        return std::count_if(pieces.begin(), pieces.end(),
                             [](const Rigidbody* rb) { return rb->IsSleeping(); });
    };
    {
        Engine e;
        e.GetModule<PhysicsWorld>().SetHoldBudget(150);
        auto [pieces, everHeld] = rain(e, 12);
        EXPECT_FALSE(everHeld) << "120 bodies are under the budget";
        EXPECT_LT(resting(pieces), static_cast<long>(pieces.size()) / 10);
    }
    Engine e;
    auto& world = e.GetModule<PhysicsWorld>();
    world.SetHoldBudget(40);
    EXPECT_EQ(world.HoldBudget(), 40);
    auto [pieces, everHeld] = rain(e, 12);
    ASSERT_TRUE(world.HoldingNow()) << "120 bodies are over the budget";
    const long heldOver = resting(pieces);
    EXPECT_GT(heldOver, static_cast<long>(pieces.size()) / 2)
        << heldOver << " of " << pieces.size();

    // Bodies leave (the live ones first), down to just under the budget: still held.
    std::stable_partition(pieces.begin(), pieces.end(),
                          [](const Rigidbody* rb) { return !rb->IsSleeping(); });
    auto removeTo = [&](size_t left) {
        while (pieces.size() > left) {
            Destroy(pieces.front());
            pieces.erase(pieces.begin());
        }
        e.StepFrames(2, Step);
    };
    removeTo(35);
    EXPECT_TRUE(world.HoldingNow()) << "35 bodies, over three quarters of the budget";
    removeTo(25);
    EXPECT_FALSE(world.HoldingNow()) << "25 bodies, under three quarters of the budget";
    EXPECT_EQ(resting(pieces), static_cast<long>(pieces.size())) << "the held ones stay held";
}

// Sheets of paper tossed onto a pile settle flat on one another in a full
// simulation; the ones held at rest under the rain must lie as flat, not
// tilted over the edges of the ones under them (held like thicker pieces, a
// third of them are), or the held pile stands on the gaps under them, twice
// as high.
TEST(Physics, SheetsHeldInAPileLieFlat) {
    Engine e;
    Box("counter", {0, -0.5f, 0}, {4, 1, 4});
    std::mt19937 draw(11);
    std::uniform_real_distribution<float> spread(-0.12f, 0.12f), turn(0, 3.1416f);
    std::vector<Object*> sheets;
    for (int burst = 0; burst < 60; ++burst) {
        for (int i = 0; i < 5; ++i) {
            Object* sheet = Box("sheet", {spread(draw), 0.3f + 0.02f * i, spread(draw)},
                                {0.2f, 0.006f, 0.095f});
            sheet->transform().SetRotation(glm::angleAxis(turn(draw), Vector3(0, 1, 0)));
            Rigidbody* rb = Body(sheet);
            rb->SetVelocity({1.5f, 1.0f, 0});
            rb->SetAngularVelocity({0, 0, 2});
            rb->SetDrag(3);
            sheets.push_back(sheet);
        }
        e.StepFrames(8, Step);
    }
    int held = 0, tilted = 0;
    for (Object* sheet : sheets) {
        if (!sheet->GetComponent<Rigidbody>()->IsSleeping()) continue;
        ++held;
        const Vector3 up = glm::inverse(sheet->transform().Rotation()) * Vector3(0, 1, 0);
        tilted += std::fabs(up.y) < std::cos(glm::radians(10.0f)) ? 1 : 0;
    }
    EXPECT_GT(held, static_cast<int>(sheets.size()) / 2) << held << " of " << sheets.size();
    EXPECT_LT(tilted, held / 10) << tilted << " of the " << held << " held over 10 degrees";
}

// A held piece stands for a pile that would give under a piece sliding over
// it: the slider comes to rest in well under half the way it slides on a
// fixed collider of the same shape (a pile that stops sliders any later grows
// a skirt of pieces far out, and loses some over the counter's edge), and
// the held piece stays held.
TEST(Physics, APieceSlidingOverAHeldOneComesToRestSooner) {
    auto slide = [](bool overHeldBody) {
        Engine e;
        e.GetModule<PhysicsWorld>().SetHoldBudget(0); // the resting rules at any count
        Box("counter", {0, -0.5f, 0}, {6, 1, 6});
        Object* slab = Box("slab", {0, 0.05f, 0}, {3, 0.1f, 3});
        Rigidbody* held = overHeldBody ? Body(slab, 5) : nullptr;
        e.StepFrames(30, Step); // the slab comes to rest and is held
        if (held) {
            EXPECT_TRUE(held->IsSleeping());
        }
        Object* puck = Box("puck", {-1, 0.11f, 0}, {0.1f, 0.02f, 0.1f});
        Body(puck, 0.05f)->SetVelocity({2, 0, 0});
        e.StepFrames(100, Step);
        if (held) {
            EXPECT_TRUE(held->IsSleeping()) << "a slider is no hit";
        }
        return puck->transform().Position().x + 1;
    };
    const float overHeld = slide(true), overFixed = slide(false);
    EXPECT_GT(overHeld, 0.1f);
    EXPECT_LT(overHeld, 0.4f * overFixed) << overHeld << " m against " << overFixed << " m";
}

TEST(Physics, RaycastFindsTheNearestHitWithPointAndDistance) {
    Engine e;
    Box("far", {0, 0, 10}, Vector3(2));
    Object* near = Box("near", {0, 0, 5}, Vector3(2));
    auto* sphere = CreateObject("ball");
    sphere->transform().SetPosition({0, 0, 20});
    sphere->AddComponent<SphereCollider>(1.0f);
    auto hit = Physics::Raycast(Ray{{0, 0, -3}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.Get(), near);
    EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(hit->rigidbody);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -3}, {0, 0, 1}}, 6.9f));
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -3}, {0, 0, -1}}));
    // From inside the sphere's direction, far away.
    auto ball = Physics::Raycast(Ray{{0, 0, 1000}, {0, 0, -1}});
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->object.Get(), sphere);
    EXPECT_NEAR(ball->distance, 979.0f, 1e-2f);
}

TEST(Physics, ShapesScaleWithTheObjectAndFollowItsCentre) {
    Engine e;
    Object* box = Box("box", {0, 0, 0}, Vector3(1));
    box->transform().SetLocalScale({1, 4, 1});
    auto hit = Physics::Raycast(Down(0, 10, 0));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
    box->transform().SetLocalScale({1, 1, 1});
    box->GetComponent<BoxCollider>()->SetCenter({0, 1, 0});
    hit = Physics::Raycast(Down(0, 10, 0));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);

    Object* capsule = CreateObject("capsule");
    capsule->transform().SetPosition({5, 0, 0});
    capsule->AddComponent<CapsuleCollider>(0.5f, 3.0f);
    Object* cylinder = CreateObject("coin");
    cylinder->transform().SetPosition({10, 0, 0});
    cylinder->transform().SetLocalScale(Vector3(2));
    cylinder->AddComponent<CylinderCollider>(0.5f, 0.1f);
    EXPECT_NEAR(Physics::Raycast(Down(5, 10, 0))->point.y, 1.5f, 1e-3f);
    EXPECT_NEAR(Physics::Raycast(Down(10, 10, 0))->point.y, 0.1f, 1e-3f);
    EXPECT_NEAR(Physics::Raycast(Ray{{20, 0, 0}, {-1, 0, 0}})->point.x, 11.0f, 1e-3f);
}

TEST(Physics, LayerMasksFilterRaycastsAndCollisions) {
    Engine e;
    Box("counter", {0, -0.5f, 0}, {10, 1, 10}, 0);
    Object* ghostly = Box("ghost", {0, 1, 0}, Vector3(0.2f), 8);
    Object* solid = Box("solid", {2, 1, 0}, Vector3(0.2f), 9);
    Body(ghostly);
    Body(solid);
    Physics::IgnoreLayerCollision(8, 0);
    EXPECT_TRUE(e.GetModule<PhysicsWorld>().GetIgnoreLayerCollision(0, 8));

    // Ray casts see only the masked layers.
    auto hit = Physics::Raycast(Down(0, 5, 0), Physics::Infinity, LayerMask::Of(0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "counter");
    hit = Physics::Raycast(Down(0, 5, 0), Physics::Infinity, LayerMask::Of({8, 9}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.Get(), ghostly);
    EXPECT_FALSE(Physics::Raycast(Down(0, 5, 0), Physics::Infinity, LayerMask::Of(3)));

    e.StepSeconds(1.0, Step);
    EXPECT_LT(ghostly->transform().Position().y, -1.0f); // fell through the counter
    EXPECT_NEAR(solid->transform().Position().y, 0.1f, 0.01f);

    // Changing the rule later takes effect on bodies already there.
    Physics::IgnoreLayerCollision(9, 0);
    e.StepSeconds(1.0, Step);
    EXPECT_LT(solid->transform().Position().y, -1.0f);
}

TEST(Physics, RemovedBodyLeavesAStaticColliderThatFollowsItsObjectAndBlocksOthers) {
    Engine e;
    Object* parent = CreateObject("pool");
    Object* piece = Box("piece", {0, 0, 0}, {2, 0.2f, 2});
    piece->transform().SetParent(&parent->transform());
    Body(piece, 1, false);
    e.Step(Step);
    Destroy(piece->GetComponent<Rigidbody>());
    e.Step(Step);
    EXPECT_EQ(e.GetModule<PhysicsWorld>().RigidbodyCount(), 0);
    EXPECT_EQ(e.GetModule<PhysicsWorld>().CollisionObjectCount(), 1);

    parent->transform().SetPosition({5, 0, 0}); // moves with its parent, as money in the pool
    auto hit = Physics::Raycast(Down(5, 10, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.Get(), piece);
    EXPECT_FALSE(Physics::Raycast(Down(0, 10, 0)));

    Object* falling = Box("falling", {5, 2, 0}, Vector3(0.2f));
    Body(falling);
    e.StepSeconds(2.0, Step);
    EXPECT_NEAR(falling->transform().Position().y, 0.2f, 0.01f);
    EXPECT_EQ(piece->transform().Position(), Vector3(5, 0, 0));
}

TEST(Physics, MovedObjectTakesItsBodyAlong) {
    Engine e;
    Object* o = Box("piece", {0, 0, 0}, Vector3(1));
    Rigidbody* rb = Body(o, 1, false);
    rb->SetVelocity({1, 0, 0});
    e.Step(Step);
    o->transform().SetPosition({0, 5, 0}); // a component moved it
    e.Step(Step);
    EXPECT_NEAR(o->transform().Position().x, Step, 1e-5f); // kept its velocity
    EXPECT_NEAR(o->transform().Position().y, 5.0f, 1e-5f);
    EXPECT_TRUE(Physics::Raycast(Down(0, 10, 0)));
    EXPECT_NEAR(Physics::Raycast(Down(0, 10, 0))->point.y, 5.5f, 1e-3f);

    // A tween moves a static collider too.
    Object* wall = Box("wall", {0, 0, 10}, Vector3(1));
    Tweens::LocalMove(wall->transform(), {0, 0, 20}, 0.5f);
    e.StepSeconds(1.0, Step);
    auto hit = Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, Physics::Infinity, LayerMask::All);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, 19.5f, 1e-3f);
}

TEST(Physics, KinematicBodyIsMovedByItsTransformAndPushesOthers) {
    Engine e;
    Object* pusher = Box("pusher", {0, 0.5f, 0}, Vector3(1));
    Rigidbody* k = Body(pusher, 1, false);
    k->SetKinematic(true);
    Object* ball = CreateObject("ball");
    ball->transform().SetPosition({1.5f, 0.5f, 0});
    ball->AddComponent<SphereCollider>(0.4f);
    Body(ball, 1, false);
    Tweens::LocalMove(pusher->transform(), {3, 0.5f, 0}, 1.0f).SetEase(Ease::Linear);
    e.StepSeconds(1.5, Step);
    EXPECT_EQ(pusher->transform().Position(), Vector3(3, 0.5f, 0));
    EXPECT_GT(ball->transform().Position().x, 3.8f);
}

TEST(Physics, RealTimeRemovalHappensWhilePhysicsIsFrozenAtTimeScaleZero) {
    Engine e;
    Object* o = Box("piece", {0, 2, 0}, Vector3(0.2f));
    Rigidbody* rb = Body(o);
    auto* remover = o->AddComponent<BodyRemover>();
    e.StepFrames(5, Step);
    float y = o->transform().Position().y;
    Time::SetTimeScale(0);
    remover->StartRoutine(remover->RemoveAfter(5.0f));
    e.StepSeconds(4.9, Step);
    EXPECT_EQ(o->transform().Position().y, y); // no physics steps
    EXPECT_TRUE(Handle<Rigidbody>(rb));
    e.StepSeconds(0.2, Step);
    EXPECT_EQ(o->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(e.GetModule<PhysicsWorld>().RigidbodyCount(), 0);
    Time::SetTimeScale(1);
    e.StepSeconds(1.0, Step);
    EXPECT_EQ(o->transform().Position().y, y); // a static collider now
    EXPECT_TRUE(Physics::Raycast(Down(0, 10, 0)));
}

TEST(Physics, CopiedTemplateGetsItsOwnBody) {
    Engine e;
    Object* prefab = Box("coin", {0, 0, 0}, {0.3f, 0.02f, 0.3f});
    Rigidbody* rb = Body(prefab, 0.5f);
    rb->SetDrag(0.5f);
    prefab->SetActive(false);
    Object* copy = Instantiate(*prefab);
    copy->transform().SetPosition({0, 3, 0});
    copy->SetActive(true);
    auto* crb = copy->GetComponent<Rigidbody>();
    ASSERT_NE(crb, nullptr);
    EXPECT_EQ(crb->Mass(), 0.5f);
    EXPECT_EQ(crb->Drag(), 0.5f);
    e.StepFrames(10, Step);
    EXPECT_LT(copy->transform().Position().y, 3.0f);
    EXPECT_EQ(prefab->transform().Position(), Vector3(0));
    EXPECT_EQ(e.GetModule<PhysicsWorld>().RigidbodyCount(), 1);
}

TEST(Physics, DestroyedObjectsLeaveTheWorld) {
    Engine e;
    Object* a = Box("a", {0, 0, 0}, Vector3(1));
    Body(a);
    Box("b", {3, 0, 0}, Vector3(1));
    e.Step(Step);
    EXPECT_EQ(e.GetModule<PhysicsWorld>().CollisionObjectCount(), 2);
    Destroy(a);
    e.Step(Step);
    EXPECT_EQ(e.GetModule<PhysicsWorld>().CollisionObjectCount(), 1);
    EXPECT_FALSE(Physics::Raycast(Down(0, 10, 0)));
}

// Static colliders rest in the broadphase once they stay put; they must still
// stop bodies there, and again at their new place once they were moved and rest.
TEST(Physics, StaticCollidersAtRestBlockBodiesBeforeAndAfterAMove) {
    Engine e;
    Object* floor = Box("floor", {0, -0.5f, 0}, {4, 1, 4});
    Object* shelf = Box("shelf", {10, 1, 0}, {2, 0.2f, 2});
    e.StepSeconds(1.0, Step);

    Object* first = Box("first", {0, 1, 0}, Vector3(0.2f));
    Body(first);
    e.StepSeconds(1.5, Step);
    EXPECT_NEAR(first->transform().Position().y, 0.1f, 0.01f);

    shelf->transform().SetPosition({-10, 2, 0});
    e.StepSeconds(1.0, Step);
    Object* second = Box("second", {-10, 3, 0}, Vector3(0.2f));
    Body(second);
    e.StepSeconds(1.5, Step);
    EXPECT_NEAR(second->transform().Position().y, 2.2f, 0.01f);
    EXPECT_EQ(floor->transform().Position(), Vector3(0, -0.5f, 0));
    auto hit = Physics::Raycast(Down(-10.5f, 10, 0.5f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.Get(), shelf);
}

TEST(Physics, RestingStaticColliderTakesANewLayerAtOnce) {
    Engine e;
    Physics::IgnoreLayerCollision(9, 5);
    Object* plate = Box("plate", {0, 0, 0}, {4, 0.2f, 4}, 5);
    e.StepSeconds(1.0, Step);

    plate->layer = 0;
    Object* piece = Box("piece", {0, 1, 0}, Vector3(0.2f), 9);
    Rigidbody* rb = Body(piece);
    e.StepSeconds(1.0, Step);
    EXPECT_NEAR(piece->transform().Position().y, 0.2f, 0.01f);

    plate->layer = 5;
    rb->WakeUp();
    e.StepSeconds(1.0, Step);
    EXPECT_LT(piece->transform().Position().y, -1.0f);
}

// A body dropped on the floor: its landing is reported once, in the frame it
// happens, at about the speed it fell at; lying there reports nothing more.
// From twice the height it lands faster.
TEST(Physics, ALandingIsReportedOnceAtTheSpeedOfTheFall) {
    auto landing = [](float height) {
        Engine e;
        Object* floor = Box("floor", {0, -0.5f, 0}, {4, 1, 4});
        Object* piece = Box("piece", {0, height + 0.01f, 0}, {0.1f, 0.02f, 0.1f});
        Body(piece, 0.01f);
        auto* log = CreateObject("log")->AddComponent<ImpactLog>();
        for (int i = 0; i < 150; ++i)
            e.Step(Step);
        std::vector<Impact> seen;
        for (const auto& frame : log->frames)
            seen.insert(seen.end(), frame.begin(), frame.end());
        EXPECT_EQ(seen.size(), 1u) << "from " << height;
        if (seen.empty()) return 0.0f;
        const bool pair = (seen[0].a.Get() == floor && seen[0].b.Get() == piece) ||
                          (seen[0].a.Get() == piece && seen[0].b.Get() == floor);
        EXPECT_TRUE(pair);
        EXPECT_NEAR(seen[0].point.y, 0.0f, 0.02f);
        return seen[0].speed;
    };
    const float low = landing(0.2f), high = landing(0.8f);
    // v = sqrt(2 g h): 1.98 and 3.96 m/s; the step's gravity and the solver blur it a little.
    EXPECT_NEAR(low, std::sqrt(2 * 9.81f * 0.2f), 0.35f);
    EXPECT_NEAR(high, std::sqrt(2 * 9.81f * 0.8f), 0.5f);
}

// A body that became a static collider while it moved has no speed of its
// own any more: a piece landing on it is reported at the speed of its fall.
TEST(Physics, ALandingOnAFormerBodyCountsOnlyTheFall) {
    Engine e;
    Object* slab = Box("slab", {0, 0, 0}, {1, 0.1f, 1});
    Body(slab, 1, false)->SetVelocity({0, 5, 0});
    e.Step(Step);
    Destroy(slab->GetComponent<Rigidbody>());
    e.Step(Step);
    const float top = slab->transform().Position().y + 0.05f;
    Object* piece = Box("piece", {0, top + 0.2f + 0.011f, 0}, {0.1f, 0.02f, 0.1f});
    Body(piece, 0.01f);
    auto* log = CreateObject("log")->AddComponent<ImpactLog>();
    for (int i = 0; i < 100; ++i)
        e.Step(Step);
    std::vector<Impact> seen;
    for (const auto& frame : log->frames)
        seen.insert(seen.end(), frame.begin(), frame.end());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].speed, std::sqrt(2 * 9.81f * 0.2f), 0.35f);
}

// Pieces landing one after another beside each other (slow enough to land
// without a sweep): every landing is reported once, while the pieces already
// down stay in touch with the floor.
TEST(Physics, EachOfManyLandingsIsReportedOnce) {
    Engine e;
    Object* floor = Box("floor", {0, -0.5f, 0}, {8, 1, 8});
    std::vector<Object*> pieces;
    for (int i = 0; i < 8; ++i) {
        pieces.push_back(Box("piece", {-3.5f + i, 0.03f + 0.015f * i, 0}, {0.1f, 0.02f, 0.1f}));
        Body(pieces.back(), 0.01f);
    }
    auto* log = CreateObject("log")->AddComponent<ImpactLog>();
    for (int i = 0; i < 150; ++i)
        e.Step(Step);
    using Pair = std::pair<const Object*, const Object*>;
    auto key = [](const Object* a, const Object* b) { return a < b ? Pair{a, b} : Pair{b, a}; };
    std::map<Pair, int> seen;
    int frames = 0;
    for (const auto& frame : log->frames) {
        frames += !frame.empty();
        for (const auto& impact : frame)
            ++seen[key(impact.a.Get(), impact.b.Get())];
    }
    EXPECT_GE(frames, 4) << "the landings are spread over the frames";
    EXPECT_EQ(seen.size(), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(seen[key(floor, pieces[i])], 1) << "piece " << i;
}

// Impacts are kept for the frame's update hooks and gone by the next frame.
TEST(Physics, ImpactsLastOneFrame) {
    Engine e;
    Box("floor", {0, -0.5f, 0}, {4, 1, 4});
    Body(Box("piece", {0, 0.011f, 0}, {0.1f, 0.02f, 0.1f}));
    Body(Box("other", {1, 0.3f, 0}, {0.1f, 0.02f, 0.1f}));
    auto* log = CreateObject("log")->AddComponent<ImpactLog>();
    for (int i = 0; i < 100; ++i)
        e.Step(Step);
    int framesWithImpacts = 0;
    for (const auto& frame : log->frames)
        framesWithImpacts += !frame.empty();
    EXPECT_EQ(framesWithImpacts, 2); // each piece's first touch, in different frames
    EXPECT_TRUE(e.GetModule<PhysicsWorld>().Impacts().empty()) << "dropped once drawn";
}
