// Notes are tossed forward from the paying hand, towards the counter's back
// edge: the air slows them so that they come down on the counter top, well in
// front of that edge, both as the game plays (pieces held once at rest) and in
// the full simulation.
#include "GameSceneFixture.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/MoneyType.h"
#include "cashier/gameplay/Spawner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <optional>
#include <string>

namespace {

struct Top {
    engine::Vector3 lo, hi; // the counter top's outline; hi.y is its height
};

// The top of the counter collider of the shop on show.
std::optional<Top> CounterTop(engine::Engine& engine) {
    for (auto* box : engine.FindObjectsOfType<engine::BoxCollider>()) {
        const engine::Object& o = box->gameObject();
        if (o.name != "CounterCollider" || !o.ActiveInHierarchy()) continue;
        const engine::Vector3 half = box->Shape(glm::abs(o.transform().LossyScale())).dims;
        const engine::Vector3 centre = o.transform().Position();
        return Top{centre - half, centre + half};
    }
    return std::nullopt;
}

class TossedNotes : public GameSceneFixture, public ::testing::WithParamInterface<bool> {};

} // namespace

// Twenty notes a burst for three seconds (the top of the speed ladder), then
// the hand stops and what is in the air comes down: every note lies on the
// top, and the notes' middle is nearer the counter's middle than its back edge.
TEST_P(TossedNotes, ComeDownOnTheCounterTopWellInFrontOfItsBackEdge) {
    const bool held = GetParam();
    Launch();
    engine->GetModule<engine::PhysicsWorld>().SetHoldAtRest(held);
    ASSERT_TRUE(ChooseProduct(0));
    MoneyManager::instance->SetMoneyIndex(18); // the first rung of notes
    MoneyManager::instance->Init(100000);      // a price these seconds do not pay
    GameController::instance->SetSpawnValue(20);
    In().FeedFingerDown(1, HoldPoint);
    engine->StepSeconds(3, Frame);
    In().FeedFingerUp(1, HoldPoint);
    engine->FindObjectOfType<Spawner>()->SetEnabled(false);
    engine->StepSeconds(1.5, Frame); // the last burst lands and settles

    const auto top = CounterTop(*engine);
    ASSERT_TRUE(top);
    const engine::Transform& pool = PoolManager::instance->transform();
    int notes = 0, off = 0;
    float sumZ = 0;
    for (int i = 1; i < pool.ChildCount(); ++i) { // the first child is the sweeper
        const engine::Object& piece = pool.GetChild(i)->gameObject();
        if (piece.tag != MoneyTag(MoneyType::dollar)) continue;
        ++notes;
        const engine::Vector3 p = piece.transform().Position();
        const bool over = p.x >= top->lo.x && p.x <= top->hi.x && p.z >= top->lo.z &&
                          p.z <= top->hi.z && p.y > top->hi.y - 0.05f && p.y < top->hi.y + 0.3f;
        if (!piece.ActiveInHierarchy() || !over) {
            ++off;
            ADD_FAILURE() << "note " << i << " off the counter at " << p.x << ", " << p.y << ", "
                          << p.z;
            continue;
        }
        sumZ += p.z;
    }
    ASSERT_GE(notes, 200);
    EXPECT_EQ(off, 0) << "of " << notes;
    // The back edge is 0.75 m behind the middle: the notes lie about 0.1 m
    // behind it (tossed from under the hand and slowed little, nearly 0.4 m).
    const float middleZ = sumZ / static_cast<float>(notes - off);
    EXPECT_LT(middleZ, (top->lo.z + top->hi.z) * 0.5f + 0.25f) << "notes' middle, across the top";
}

INSTANTIATE_TEST_SUITE_P(GameScene, TossedNotes, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "HeldAtRest" : "FullSimulation");
                         });
