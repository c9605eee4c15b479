/*
 * Four plain floats that the codecs reach by name through Fields.
 */
#pragma once
// A rotation (x, y, z, w) in a form the save file can carry.
#include "engine/serialization/Record.h"

#include <string_view>
#include <tuple>

class QuaternionDataType {
public:
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 0.0f;

    QuaternionDataType() = default;
    QuaternionDataType(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}

    // Exact comparison of the four floats: a quaternion and its negation describe the same
    // rotation but compare unequal, and a NaN component makes a value unequal to itself.
    bool operator==(const QuaternionDataType&) const = default;

    static constexpr std::string_view ClassName = "QuaternionDataType";
    static constexpr auto Fields() {
        using engine::nrbf::Field;
        return std::tuple{Field("X", &QuaternionDataType::X), Field("Y", &QuaternionDataType::Y),
                          Field("Z", &QuaternionDataType::Z), Field("W", &QuaternionDataType::W)};
    }
};
