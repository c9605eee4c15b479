/*
 * Gathers stateless helpers for colours, numbers, curves and rotations. The public curve functions
 * choose the control points and leave the sampling to BuildCurve, which calls a private formula
 * for each point. LookAt and FollowRotation work out a goal rotation and leave the step to
 * TurnToward, while ObjectRotator adds to the Euler angles directly. The rotation helpers move by
 * one frame's share per call, so they have to be called every frame to keep turning.
 */
#include "template/utility/Utility.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Culture.h"

#include <cmath>

using engine::Color;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// The map keeps its keys sorted, which AbbreviateNumber relies on. The keys are int, and a further
// step of a thousand would not fit in 32 bits.
const std::map<int, std::string> Utility::abbrevations = {
    {1000, "K"}, {1000000, "M"}, {1000000000, "B"}};

// Averages the channels, alpha included. The span must hold at least one colour, since the sum is
// divided by its size.
Color Utility::CombineColors(std::span<const Color> aColors) {
    Color sum(0, 0, 0, 0);
    for (const Color& c : aColors) {
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        sum.a += c.a;
    }
    const float n = static_cast<float>(aColors.size());
    return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

// Maps linearly and does not clamp: from (0, 10) to (100, 200), 5 gives 150 and 12 gives 220. The
// two ends of OldRange must differ.
float Utility::Remap(float OldValue, Vector2 OldRange, Vector2 NewRange) {
    return NewRange.x +
           (OldValue - OldRange.x) * (NewRange.y - NewRange.x) / (OldRange.y - OldRange.x);
}

Color Utility::ConvertHDRColor(float HDRIntensity, Color color) {
    // Intensity counts in doublings: 0 leaves the colour as it is, 1 doubles it and 2 multiplies
    // it by 4. Alpha is not scaled but set to 1.
    const float f = std::pow(2.0f, HDRIntensity);
    return {color.r * f, color.g * f, color.b * f, 1.0f};
}

// Folds an angle from 0 to 360 into a signed one: 270 becomes -90, and 180 stays. It subtracts one
// turn at most.
float Utility::ConvertAngle(float angle) {
    return angle > 180.0f ? angle - 360.0f : angle;
}

Vector3 Utility::CalculateLinearCurve(float t, Vector3 start, Vector3 end) {
    return start + (end - start) * t;
}

// The weights add up to 1. At t = 0.5 they are 0.25, 0.5 and 0.25, so the curve is drawn toward
// mid without reaching it.
Vector3 Utility::CalculateBazierCurve(float t, Vector3 start, Vector3 mid, Vector3 end) {
    const float u = 1 - t;
    return u * u * start + 2 * u * t * mid + t * t * end;
}

Vector3 Utility::CalculateCubicCurve(float t, Vector3 start, Vector3 mid1, Vector3 mid2,
                                     Vector3 end) {
    const float u = 1 - t;
    return u * u * u * start + 3 * u * u * t * mid1 + 3 * u * t * t * mid2 + t * t * t * end;
}

// Returns smoothPoints + 1 points, both ends included: 4 gives t = 0, 0.25, 0.5, 0.75 and 1. A
// negative count gives an empty list. The template is defined in this source file, so only code
// here can use it.
template <class PointAt>
std::vector<Vector3> Utility::BuildCurve(int smoothPoints, PointAt pointAt) {
    std::vector<Vector3> points;
    if (smoothPoints < 0) return points;
    points.reserve(smoothPoints + 1);
    for (int i = 0; i <= smoothPoints; ++i)
        points.push_back(pointAt(static_cast<float>(i) / static_cast<float>(smoothPoints)));
    return points;
}

std::vector<Vector3> Utility::CalculateBeziarCurve(Vector3 StartPosition,
                                                   const Transform& EndPosition, int smoothPoints,
                                                   float bazierCurveHeight) {
    return BuildCurve(smoothPoints, [&](float t) {
        Vector3 end = EndPosition.Position();
        // The control point lies at x 0, halfway along z and above the end point. With both ends
        // at y 0 and a height of 4, the middle of the curve reaches 2.
        Vector3 mid(0, end.y + bazierCurveHeight, (StartPosition.z + end.z) * 0.5f);
        return CalculateBazierCurve(t, StartPosition, mid, end);
    });
}

std::vector<Vector3> Utility::CalculateCubicBeziarCurve(Vector3 StartPosition,
                                                        const Transform& EndPosition,
                                                        int smoothPoints, float bazierCurveHeight) {
    return BuildCurve(smoothPoints, [&](float t) {
        Vector3 end = EndPosition.Position();
        // Two control points at the same height, one over each end in z, lift the curve further:
        // the same height of 4 gives 3 in the middle.
        Vector3 mid1(0, end.y + bazierCurveHeight, StartPosition.z);
        Vector3 mid2(0, end.y + bazierCurveHeight, end.z);
        return CalculateCubicCurve(t, StartPosition, mid1, mid2, end);
    });
}

std::vector<Vector3> Utility::CalculateLinearCurve(Vector3 StartPosition,
                                                   const Transform& EndPosition, int smoothPoints) {
    return BuildCurve(smoothPoints, [&](float t) {
        return CalculateLinearCurve(t, StartPosition, EndPosition.Position());
    });
}

std::vector<Vector3> Utility::CalculateLinearCurve(Vector3 StartPosition, Vector3 EndPosition,
                                                   int smoothPoints) {
    return BuildCurve(smoothPoints,
                      [&](float t) { return CalculateLinearCurve(t, StartPosition, EndPosition); });
}

// Covers a fraction of the remaining turn, not a fixed angle: at speed 5, a frame of 0.02 seconds
// covers a tenth of it. The motion therefore slows as it nears the goal.
void Utility::TurnToward(Transform& trans, const Quaternion& goal, float speed) {
    trans.SetRotation(
        engine::math::Slerp(trans.Rotation(), goal, engine::Time::DeltaTime() * speed));
}

namespace {
Vector3 Flatten(Vector3 d, Utility::Axis axis) {
    // The Axis values serve as vector indices, so they must stay 0, 1 and 2. Clearing one
    // component keeps the look direction in the plane across that axis.
    d[static_cast<int>(axis)] = 0;
    return d;
}
} // namespace

void Utility::LookAt(Transform& trans, const Transform& target, Vector3 offset, float speed,
                     Axis axis) {
    Vector3 d = Flatten(target.Position() - trans.Position(), axis);
    // Once flattened, a target straight along the axis leaves no direction to look in, so the
    // rotation stays as it is.
    if (glm::dot(d, d) < 1e-10f) return;
    // The offset is multiplied on the right, so it turns within the frame of the look direction,
    // not about the world axes.
    TurnToward(trans, engine::math::LookRotation(d) * engine::math::Euler(offset), speed);
}

void Utility::LookAt(Transform& trans, Vector3 target, float speed, Axis axis) {
    Vector3 d = Flatten(target - trans.Position(), axis);
    TurnToward(trans, engine::math::LookRotation(d), speed);
}

void Utility::LookAt(Transform& trans, Quaternion target, float speed) {
    TurnToward(trans, target, speed);
}

void Utility::FollowRotation(Transform& trans, const Transform& target, Vector3 offset,
                             float speed) {
    TurnToward(trans, target.Rotation() * engine::math::Euler(offset), speed);
}

void Utility::ObjectRotator(Transform& trans, float speed, Axis axis) {
    Vector3 angles = trans.LocalEulerAngles();
    float& a = angles[static_cast<int>(axis)];
    // The remainder keeps the angle within one turn: 350 plus 20 becomes 10. A negative speed
    // spins the other way.
    a = std::fmod(a + engine::Time::DeltaTime() * speed, 360.0f);
    trans.SetLocalEulerAngles(angles);
}

void Utility::ObjectRotator(Transform& trans, float speed, Axis axis, Vector3 offset) {
    const int i = static_cast<int>(axis);
    const float s =
        std::fmod(trans.LocalEulerAngles()[i] + engine::Time::DeltaTime() * speed, 360.0f);
    // The angles about the other two axes are set to the offset on each call, whereas the shorter
    // overload keeps them.
    Vector3 angles = offset;
    // About Z the offset's own z is replaced, not added to.
    angles[i] = axis == Axis::Z ? s : offset[i] + s;
    trans.SetLocalEulerAngles(angles);
}

// With a width of 200, a fill of 0.5 and a margin of 10, the marker lands at x 90. Its other
// coordinate is kept, and its local z becomes 0.
void Utility::FollowAnchoredPosition(engine::RectTransform& edgeRect, float fillAmount,
                                     engine::RectTransform& fillAmountImage, float endMargin,
                                     Axis axis) {
    const engine::Rect bar = fillAmountImage.LocalRect();
    Transform& marker = edgeRect.transform();
    const Vector3 at = marker.LocalPosition();
    if (axis == Axis::X)
        marker.SetLocalPosition({bar.width * fillAmount - endMargin, at.y, 0});
    else if (axis == Axis::Y)
        marker.SetLocalPosition({at.x, bar.height * fillAmount - endMargin, 0});
}

std::string Utility::AbbreviateNumber(float number) {
    // Walks from the largest key down, so the first match is the biggest unit that fits; the other
    // way round, a million would already match K. The size is compared without its sign, so -2000
    // is divided by 1000 and gets a K too.
    for (auto it = abbrevations.rbegin(); it != abbrevations.rend(); ++it)
        if (static_cast<float>(it->first) <= std::fabs(number))
            return engine::Culture::General(number / static_cast<float>(it->first)) + it->second;
    // Below 1000 in size the number gets no suffix.
    return engine::Culture::General(number);
}
