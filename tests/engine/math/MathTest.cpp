/*
 * Checks the engine's rotation conventions, interpolation, transform hierarchy and seeded random
 * numbers against values worked out by hand. Vectors are compared component by component within a
 * tolerance. Rotations are compared by the angle between them or by where they send an axis, since
 * a quaternion and its negative are the same rotation. Angles are in degrees throughout. Tests
 * that create objects declare an Engine first, because CreateObject is not handed one.
 */
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {
// The tolerance is absolute and applies to each component, so angles in degrees need a looser one
// than unit vectors do.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Math, EulerConventionOfTheLeftHandedAxes) {
    ExpectNear(math::Euler(0, 90, 0) * axis::Forward, axis::Right);
    // Positive pitch tips the view down: forward becomes (0, -sin 45, cos 45).
    ExpectNear(math::Euler(45, 0, 0) * axis::Forward, {0, -0.70710678f, 0.70710678f});
    // z first, then x, then y about fixed axes
    Quaternion q = math::Euler(10, 20, 30);
    // In a quaternion product the rightmost factor acts first, so z stands last and y first.
    Quaternion manual = math::AngleAxis(20, axis::Up) * math::AngleAxis(10, axis::Right) *
                        math::AngleAxis(30, axis::Forward);
    EXPECT_LT(math::Angle(q, manual), 1e-3f);
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 350 + 30, 0}, {0, 20, 0}},
        {{90, 30, 0}, {90, 30, 0}},
    };
    // Components are compared as plain numbers, so -10 must really read back as 350 and 380 as 20.
    // At a pitch of 90, yaw and roll turn about the same line and only their combination is fixed;
    // the last case expects all of it as yaw, with zero roll.
    for (auto& c : cases)
        ExpectNear(math::EulerAngles(math::Euler(c.in)), c.out, 2e-3f);
}

TEST(Math, YawTurnedPast360WrapsAndLookRotationKeepsUp) {
    Engine e;
    auto* o = CreateObject("o");
    o->transform().SetLocalEulerAngles({0, 350, 0});
    // Reads the angles back and writes them again, as turning code does each frame: 350 + 30 =
    // 380, which must come out as 20.
    o->transform().SetLocalEulerAngles(o->transform().LocalEulerAngles() + Vector3(0, 30, 0));
    EXPECT_NEAR(o->transform().LocalEulerAngles().y, 20, 1e-3);

    // The direction has length sqrt(2), so it need not be normalised first; being level, it leaves
    // up unchanged.
    Quaternion look = math::LookRotation({1, 0, 1});
    ExpectNear(look * axis::Forward, glm::normalize(Vector3(1, 0, 1)));
    ExpectNear(look * axis::Up, axis::Up);
}

TEST(Math, LerpAndSlerpClampT) {
    // Unclamped, t = 2 would give 20 and t = -1 would give -10.
    EXPECT_FLOAT_EQ(math::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(math::Lerp(0, 10, -1), 0);
    Quaternion a = math::Identity(), b = math::Euler(0, 90, 0);
    EXPECT_LT(math::Angle(math::Slerp(a, b, 5), b), 1e-3f);
    EXPECT_NEAR(math::Angle(math::Slerp(a, b, 0.5f), a), 45, 1e-2);
    // Rotating towards a target moves by the step, and stops on the target.
    EXPECT_NEAR(math::Angle(math::RotateTowards(a, b, 30), a), 30, 1e-2);
    // Only 90 degrees are left to turn, so a step of 1000 must not overshoot.
    EXPECT_LT(math::Angle(math::RotateTowards(a, b, 1000), b), 1e-3f);
}

TEST(Math, TransformHierarchyKeepsWorldPlacementOnReparentUnlessAsked) {
    Engine e;
    auto* p = CreateObject("p");
    p->transform().SetPosition({5, 0, 0});
    p->transform().SetLocalEulerAngles({0, 90, 0});
    p->transform().SetLocalScale(Vector3(2));
    auto* c = CreateObject("c");
    c->transform().SetPosition({5, 0, 2});
    // By default the world position is kept and the local one recomputed. The child is 2 ahead of
    // the parent in world z; the parent's yaw of 90 makes that -2 along its own x, and its scale
    // of 2 halves it to -1.
    c->transform().SetParent(&p->transform());
    ExpectNear(c->transform().Position(), {5, 0, 2});
    ExpectNear(c->transform().LocalPosition(), {-1, 0, 0});
    // With false the local values are kept instead, so the local (-1, 0, 0) becomes the world
    // position once there is no parent.
    c->transform().SetParent(nullptr, false);
    ExpectNear(c->transform().Position(), {-1, 0, 0});
    // A child's own rotation turns it first, then its parent's: pitched down
    // 45 degrees under a parent turned right, it looks right and down.
    c->transform().SetParent(&p->transform(), false);
    c->transform().SetLocalEulerAngles({45, 0, 0});
    // The pitch gives (0, -0.707, 0.707), then the parent's yaw carries z over to x.
    ExpectNear(c->transform().Rotation() * axis::Forward, {0.70710678f, -0.70710678f, 0});
}

// Every change that can move an object in the world grows its stamp: its
// own placement, any parent's, and a change of parent; reading does not.
TEST(Math, TransformWorldStampGrowsWithEveryChangeThatCanMoveIt) {
    Engine e;
    auto* top = CreateObject("top");
    auto* mid = CreateObject("mid");
    auto* leaf = CreateObject("leaf");
    mid->transform().SetParent(&top->transform());
    leaf->transform().SetParent(&mid->transform());
    auto* other = CreateObject("other");
    // The order matters, as each change acts on the hierarchy the earlier ones left: the
    // grandparent cases need the leaf still under mid, and moving the new parent needs the leaf
    // already under other. The last case keeps the world placement, yet the stamp must still grow.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"local position",
         [&] {
             leaf->transform().SetLocalPosition({1, 0, 0});
         }},
        {"local rotation",
         [&] {
             leaf->transform().SetLocalEulerAngles({0, 30, 0});
         }},
        {"local scale", [&] { leaf->transform().SetLocalScale(Vector3(2)); }},
        {"world position",
         [&] {
             leaf->transform().SetPosition({0, 1, 0});
         }},
        {"world rotation",
         [&] {
             leaf->transform().LookAt({5, 5, 5});
         }},
        {"parent moved",
         [&] {
             mid->transform().SetLocalRotation(math::Euler({10, 0, 0}));
         }},
        {"grandparent moved",
         [&] {
             top->transform().Translate({0, 0, 1});
         }},
        {"grandparent scaled", [&] { top->transform().SetLocalScale(Vector3(3)); }},
        {"new parent", [&] { leaf->transform().SetParent(&other->transform(), false); }},
        {"new parent moved",
         [&] {
             other->transform().SetPosition({2, 0, 0});
         }},
        {"no parent", [&] { leaf->transform().SetParent(nullptr); }},
    };
    for (const auto& [what, change] : changes) {
        const uint64_t before = leaf->transform().WorldStamp();
        (void)leaf->transform().Position();
        (void)leaf->transform().Rotation();
        EXPECT_EQ(leaf->transform().WorldStamp(), before) << what;
        change();
        // Asks only for growth, so one change may raise the stamp by any amount.
        EXPECT_GT(leaf->transform().WorldStamp(), before) << what;
    }
    // A child's move is not its parent's.
    auto* sibling = CreateObject("sibling");
    sibling->transform().SetParent(&other->transform());
    // Taken after the sibling is attached, so that only its later move is judged.
    const uint64_t before = other->transform().WorldStamp();
    sibling->transform().SetLocalPosition({0, 3, 0});
    EXPECT_EQ(other->transform().WorldStamp(), before);
}

TEST(Math, SeededRandomRepeats) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        // Each draw from a is matched by one from b, which keeps the two sequences in step. The
        // upper end is excluded: 3, 4 or 5.
        int x = a.Range(3, 6);
        EXPECT_EQ(x, b.Range(3, 6));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 6);
    }
    // An empty or turned range gives its lower end and draws nothing.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(6, 3), 6);
}
