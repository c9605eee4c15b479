#pragma once
// Small stateless operations shared by the game: colours, remapping, angle
// folding, curve builders and per-frame rotation steps.
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

#include <map>
#include <span>
#include <string>
#include <vector>

class Utility {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    static const std::map<int, std::string> abbrevations;

    static engine::Color CombineColors(std::span<const engine::Color> aColors);
    static float Remap(float OldValue, engine::Vector2 OldRange, engine::Vector2 NewRange);
    static engine::Color ConvertHDRColor(float HDRIntensity, engine::Color color);
    static float ConvertAngle(float angle);

    static std::vector<engine::Vector3> CalculateBeziarCurve(engine::Vector3 StartPosition,
                                                             const engine::Transform& EndPosition,
                                                             int smoothPoints,
                                                             float bazierCurveHeight);
    static std::vector<engine::Vector3>
    CalculateCubicBeziarCurve(engine::Vector3 StartPosition, const engine::Transform& EndPosition,
                              int smoothPoints, float bazierCurveHeight);
    static std::vector<engine::Vector3> CalculateLinearCurve(engine::Vector3 StartPosition,
                                                             const engine::Transform& EndPosition,
                                                             int smoothPoints);
    static std::vector<engine::Vector3> CalculateLinearCurve(engine::Vector3 StartPosition,
                                                             engine::Vector3 EndPosition,
                                                             int smoothPoints);

    // Each turns `trans` a step toward a goal: Slerp by frame duration x speed.
    static void LookAt(engine::Transform& trans, const engine::Transform& target,
                       engine::Vector3 offset, float speed, Axis axis);
    static void LookAt(engine::Transform& trans, engine::Vector3 target, float speed, Axis axis);
    static void LookAt(engine::Transform& trans, engine::Quaternion target, float speed);
    static void FollowRotation(engine::Transform& trans, const engine::Transform& target,
                               engine::Vector3 offset, float speed);
    // Constant-rate spin about one local axis, in degrees per second.
    static void ObjectRotator(engine::Transform& trans, float speed, Axis axis);
    static void ObjectRotator(engine::Transform& trans, float speed, Axis axis,
                              engine::Vector3 offset);

    // Puts a marker at the edge of a fill bar: along x (or y) at the filled share
    // of the bar's width (or height), less `endMargin`. Z moves nothing.
    static void FollowAnchoredPosition(engine::RectTransform& edgeRect, float fillAmount,
                                       engine::RectTransform& fillAmountImage, float endMargin,
                                       Axis axis);

    static std::string AbbreviateNumber(float number);

private:
    static engine::Vector3 CalculateLinearCurve(float t, engine::Vector3 start,
                                                engine::Vector3 end);
    static engine::Vector3 CalculateBazierCurve(float t, engine::Vector3 start, engine::Vector3 mid,
                                                engine::Vector3 end);
    static engine::Vector3 CalculateCubicCurve(float t, engine::Vector3 start, engine::Vector3 mid1,
                                               engine::Vector3 mid2, engine::Vector3 end);
    template <class PointAt>
    static std::vector<engine::Vector3> BuildCurve(int smoothPoints, PointAt pointAt);
    static void TurnToward(engine::Transform& trans, const engine::Quaternion& goal, float speed);
};
