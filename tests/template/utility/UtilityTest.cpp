/*
 * Checks Utility's static helpers against values worked out by hand: angle wrapping, range
 * mapping, colour mixing, number shortening, curve sampling and single rotation steps. The tests
 * that create objects declare a local engine first, since CreateObject is handed none; the number
 * and colour tests run without one.
 */
#include "template/utility/Utility.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

using engine::Vector3;

TEST(Utility, NumberAndColourOperations) {
    EXPECT_EQ(Utility::ConvertAngle(180), 180);
    EXPECT_EQ(Utility::ConvertAngle(190), -170);
    EXPECT_EQ(Utility::ConvertAngle(-30), -30);
    EXPECT_FLOAT_EQ(Utility::Remap(5, {0, 10}, {100, 200}), 150);
    // The input is not clamped: 15 lies 1.5 times along 0 to 10, so the result is 100 + 1.5 * 100
    // = 250.
    EXPECT_FLOAT_EQ(Utility::Remap(15, {0, 10}, {100, 200}), 250);
    EXPECT_EQ(Utility::ConvertHDRColor(1, {0.5f, 0.25f, 1, 0.3f}), engine::Color(1, 0.5f, 2, 1));
    // Alpha is averaged like the other channels and does not weight them: the fully transparent
    // green still gives half its green.
    engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 0}};
    EXPECT_EQ(Utility::CombineColors(colours), engine::Color(0.5f, 0.5f, 0, 0.5f));
}

TEST(Utility, AbbreviateNumberExamples) {
    struct Case {
        float value;
        // Covers the edges: 999.75 is not rounded up to 1K, the sign stays in front, and B is the
        // largest suffix, so 5e12 reads 5000B.
        const char* text;
    } cases[] = {{999, "999"},     {12.5f, "12.5"},    {1000, "1K"},    {1234, "1.234K"},
                 {1500, "1.5K"},   {-1500, "-1.5K"},   {2000000, "2M"}, {2.5e9f, "2.5B"},
                 {5e12f, "5000B"}, {999.75f, "999.75"}};
    for (auto& c : cases)
        EXPECT_EQ(Utility::AbbreviateNumber(c.value), c.text) << c.value;
}

TEST(Utility, CurveBuilders) {
    engine::Engine e;
    // Four segments give five points, both ends included, 10 / 4 = 2.5 apart.
    auto points = Utility::CalculateLinearCurve(Vector3(0), Vector3(0, 0, 10), 4);
    ASSERT_EQ(points.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(points[i].z, 2.5f * i);
    EXPECT_TRUE(Utility::CalculateLinearCurve(Vector3(0), Vector3(1), -1).empty());

    auto* end = engine::CreateObject("end");
    end->transform().SetPosition({4, 0, 10});
    // Matches a quadratic curve with control point (0, 5, 5) at t = 0.5: x = 0.25 * 2 + 0.25 * 4 =
    // 1.5, y = 0.5 * 5 = 2.5, z = 0.5 * 5 + 0.25 * 10 = 5.
    auto bezier = Utility::CalculateBeziarCurve({2, 0, 0}, end->transform(), 2, 5);
    EXPECT_FLOAT_EQ(bezier[1].x, 1.5f);
    EXPECT_FLOAT_EQ(bezier[1].y, 2.5f);
    EXPECT_FLOAT_EQ(bezier[1].z, 5);
}

TEST(Utility, RotationSteps) {
    engine::Engine e;
    auto* o = engine::CreateObject("o");
    auto* above = engine::CreateObject("above");
    above->transform().SetPosition({0, 5, 0});
    e.Step(1.0f / 3.0f);
    engine::Quaternion before = o->transform().Rotation();
    // The target is straight overhead, so its offset has no horizontal part to give a heading
    // about Y.
    Utility::LookAt(o->transform(), above->transform(), Vector3(0), 1, Utility::Axis::Y);
    EXPECT_EQ(o->transform().Rotation(), before); // nothing to turn toward

    // yaw 350 turned by 30 degrees/second for one second gives 20
    o->transform().SetLocalEulerAngles({0, 350, 0});
    e.Clock().deltaTime = 1.0f;
    Utility::ObjectRotator(o->transform(), 30, Utility::Axis::Y);
    EXPECT_NEAR(o->transform().LocalEulerAngles().y, 20, 1e-3);
}
