/*
 * Mirrors a glm::vec3 as three named floats, converting in through a constructor and out through
 * GetVector3(), and lists them by name in Fields().
 */
#pragma once
// A 3-component vector in a form the save file can carry.
#include "engine/serialization/Record.h"

#include <glm/vec3.hpp>
#include <string_view>
#include <tuple>

class Vector3DataType {
public:
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    Vector3DataType() = default;
    Vector3DataType(float x, float y, float z) : X(x), Y(y), Z(z) {}
    // Explicit, so a glm::vec3 never turns into this type unasked.
    explicit Vector3DataType(const glm::vec3& v) : X(v.x), Y(v.y), Z(v.z) {}

    glm::vec3 GetVector3() const { return {X, Y, Z}; }
    // Compares the floats exactly, without a tolerance.
    bool operator==(const Vector3DataType&) const = default;

    static constexpr std::string_view ClassName = "Vector3DataType";
    static constexpr auto Fields() {
        using engine::nrbf::Field;
        return std::tuple{Field("X", &Vector3DataType::X), Field("Y", &Vector3DataType::Y),
                          Field("Z", &Vector3DataType::Z)};
    }
};
