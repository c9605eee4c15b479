// The per-frame rotation steps and the cubic curve, each against values worked
// out by hand. A one-second frame at speed 1 makes a turn land on its goal.
#include "engine/core/Engine.h"
#include "template/utility/Utility.h"

#include <gtest/gtest.h>

using engine::Quaternion;
using engine::Vector3;
using engine::math::Euler;

namespace {

struct Rotations : ::testing::Test {
    engine::Engine e;
    engine::Transform* trans = nullptr;
    engine::Transform* target = nullptr;

    Rotations() {
        trans = &engine::CreateObject("trans")->transform();
        target = &engine::CreateObject("target")->transform();
        e.Step(1.0f / 60);
        e.Clock().deltaTime = 1.0f;
    }
    // Within a hundredth of a degree.
    static void ExpectRotation(const Quaternion& actual, const Quaternion& expected) {
        EXPECT_LT(engine::math::Angle(actual, expected), 0.01f)
            << "got " << engine::math::EulerAngles(actual).x << " "
            << engine::math::EulerAngles(actual).y << " " << engine::math::EulerAngles(actual).z;
    }
};

TEST_F(Rotations, LookAtATransformAppliesTheOffsetAfterTheLook) {
    target->SetPosition({10, 4, 0}); // to the right, and above
    Utility::LookAt(*trans, *target, {30, 0, 0}, 1, Utility::Axis::Y);
    // Flattened to (10, 0, 0), the look is a yaw of 90; the offset then pitches
    // about the turned body's own right.
    ExpectRotation(trans->Rotation(), Euler(0, 90, 0) * Euler(30, 0, 0));
    EXPECT_GT(engine::math::Angle(trans->Rotation(), Euler(30, 0, 0) * Euler(0, 90, 0)), 1.0f)
        << "the other order is a different rotation";
}

TEST_F(Rotations, LookAtAPointTurnsPartWayAlongTheFlattenedDirection) {
    Utility::LookAt(*trans, Vector3(5, 3, 5), 0.5f, Utility::Axis::Y);
    ExpectRotation(trans->Rotation(), Euler(0, 22.5f, 0)); // half of the 45° yaw
    Utility::LookAt(*trans, Vector3(5, 3, 5), 1, Utility::Axis::Y);
    ExpectRotation(trans->Rotation(), Euler(0, 45, 0));
    // Flattening x instead keeps the rise: forward (0, 3, 5) pitches up.
    Utility::LookAt(*trans, Vector3(5, 3, 5), 1, Utility::Axis::X);
    ExpectRotation(trans->Rotation(), engine::math::LookRotation(Vector3(0, 3, 5)));
}

TEST_F(Rotations, LookAtARotationIsExponentialSmoothing) {
    Utility::LookAt(*trans, Euler(0, 80, 0), 0.25f);
    ExpectRotation(trans->Rotation(), Euler(0, 20, 0));
    Utility::LookAt(*trans, Euler(0, 80, 0), 0.25f);
    ExpectRotation(trans->Rotation(), Euler(0, 35, 0)); // a quarter of the 60 left
    Utility::LookAt(*trans, Euler(0, 80, 0), 4);
    ExpectRotation(trans->Rotation(), Euler(0, 80, 0)); // a fraction past 1 lands
}

TEST_F(Rotations, ObjectRotatorWithAnOffsetTakesTheOtherAnglesFromTheOffset) {
    const Vector3 offset(10, 20, 30);
    const struct {
        Utility::Axis axis;
        Vector3 start, expected;
    } rows[] = {
        {Utility::Axis::X, {20, 0, 0}, {10 + 50, 20, 30}},
        {Utility::Axis::Y, {0, 350, 0}, {10, 20 + 20, 30}}, // (350 + 30) mod 360
        {Utility::Axis::Z, {0, 0, 40}, {10, 20, 70}},       // z replaced, not added
    };
    for (const auto& r : rows) {
        trans->SetLocalEulerAngles(r.start);
        Utility::ObjectRotator(*trans, 30, r.axis, offset);
        SCOPED_TRACE(static_cast<int>(r.axis));
        ExpectRotation(trans->LocalRotation(), Euler(r.expected));
    }
}

TEST(Curves, CubicBezierRisesBetweenItsTwoRaisedControlPoints) {
    engine::Engine e;
    auto* end = engine::CreateObject("end");
    end->transform().SetPosition({4, 0, 10});
    // Controls (0, 5, 0) and (0, 5, 10). At t = 1/4 the weights are
    // 27/64, 27/64, 9/64, 1/64; at t = 1/2 they are 1/8, 3/8, 3/8, 1/8.
    const auto points = Utility::CalculateCubicBeziarCurve({2, 0, 0}, end->transform(), 4, 5);
    ASSERT_EQ(points.size(), 5u);
    const Vector3 expected[] = {{2, 0, 0},
                                {27.0f / 64 * 2 + 1.0f / 64 * 4, 36.0f / 64 * 5, 10.0f / 64 * 10},
                                {0.75f, 3.75f, 5},
                                {1.0f / 64 * 2 + 27.0f / 64 * 4, 36.0f / 64 * 5, 54.0f / 64 * 10},
                                {4, 0, 10}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-5f) << i;
        EXPECT_NEAR(points[i].z, expected[i].z, 1e-5f) << i;
    }
}

} // namespace
