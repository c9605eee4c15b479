#pragma once
// A 2-component vector in a form a save file can carry (not part of the game's record).
#include "engine/serialization/Record.h"

#include <glm/vec2.hpp>
#include <string_view>
#include <tuple>

class Vector2DataType {
public:
    float X = 0.0f;
    float Y = 0.0f;

    Vector2DataType() = default;
    Vector2DataType(float x, float y) : X(x), Y(y) {}

    glm::vec2 GetVector2() const { return {X, Y}; }
    bool operator==(const Vector2DataType&) const = default;

    static constexpr std::string_view ClassName = "Vector2DataType";
    static constexpr auto Fields() {
        using engine::nrbf::Field;
        return std::tuple{Field("X", &Vector2DataType::X), Field("Y", &Vector2DataType::Y)};
    }
};
