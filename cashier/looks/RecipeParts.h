#pragma once
// What the product recipes built in code draw with: their parameters as read
// from a product's "Model" object, the paints (a colour and a gloss), a few
// shared colours, and the basic parts that recipes place and paint.
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ProceduralMesh.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace scenes::recipe {

using engine::Color;
using engine::MeshData;
using engine::Paint;
using engine::Vector2;
using engine::Vector3;

// A recipe's parameters; a value of the wrong type is an error that names the recipe.
struct Params {
    const nlohmann::json& j;
    const std::string& recipe;

    float Number(const char* key, float fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_number())
            throw std::runtime_error(recipe + ": " + key + " must be a number");
        return j[key].get<float>();
    }
    bool Flag(const char* key, bool fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_boolean())
            throw std::runtime_error(recipe + ": " + key + " must be true or false");
        return j[key].get<bool>();
    }
    Color Rgb(const char* key, Color fallback) const {
        if (!j.contains(key)) return fallback;
        const auto& v = j[key];
        if (!v.is_array() || v.size() < 3 || v.size() > 4 || !v[0].is_number() ||
            !v[1].is_number() || !v[2].is_number())
            throw std::runtime_error(recipe + ": " + key + " must be three numbers (a colour)");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), 1};
    }
};

// ---- paints ---------------------------------------------------------------------------------

inline Color Shade(Color c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), 1};
}
inline Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
inline Paint Matte(Color c) {
    return {c, 0.05f};
}
inline Paint Satin(Color c) {
    return {c, 0.3f};
}
inline Paint Glossy(Color c) {
    return {c, 0.8f};
}
inline Paint Metal(Color c) {
    return {c, 0.95f};
}

inline constexpr Color White{0.96f, 0.96f, 0.94f, 1};
inline constexpr Color Dark{0.08f, 0.08f, 0.09f, 1};
inline constexpr Color Gold{1.0f, 0.78f, 0.25f, 1};
inline constexpr Color Silver{0.82f, 0.84f, 0.88f, 1};
inline constexpr Color Glass{0.12f, 0.16f, 0.22f, 1};

// ---- parts ----------------------------------------------------------------------------------

// A capped cylinder of radius r and height h, centred.
inline MeshData Cylinder(float r, float h, int segments = 24) {
    return engine::shapes::Lathe({{0, h / 2}, {r, h / 2}, {r, -h / 2}, {0, -h / 2}}, segments);
}
inline MeshData Cone(float r, float h, int segments = 24) {
    return engine::shapes::Lathe({{0, h / 2}, {r, -h / 2}, {0, -h / 2}}, segments);
}
// A ball of diameter 1 (scaled by its placement).
inline const MeshData& Ball() {
    static const MeshData ball = engine::ProceduralMesh::Sphere(24, 16);
    return ball;
}
inline const MeshData& Cube() {
    static const MeshData cube = engine::ProceduralMesh::Box();
    return cube;
}
// A ring about the y axis: a tube of radius r, `around` steps round, around a circle of radius R.
inline MeshData Torus(float R, float r, int segments = 24, int around = 12) {
    std::vector<Vector2> profile;
    for (int i = 0; i <= around; ++i) {
        const float t = 2.0f * engine::math::Pi * float(i) / float(around);
        profile.push_back({R + r * std::sin(t), r * std::cos(t)});
    }
    return engine::shapes::Lathe(profile, segments, 60);
}
// A flat square of side 1 on the xz plane, facing +y, in `cells` x `cells`:
// vertex paint on a box lands on its eight corners only and shows as a
// blur, so pictures, maps and patterns are painted on this instead.
inline MeshData Canvas(int cells = 48) {
    MeshData canvas = engine::ProceduralMesh::Plane(cells);
    for (Vector3& p : canvas.positions)
        p *= 0.1f;
    return canvas;
}
// Paints a part vertex by vertex (patterns that follow the surface); the alpha is the gloss.
inline MeshData Painted(MeshData part, const std::function<Color(const Vector3&)>& paint) {
    part.colors.clear();
    for (const Vector3& p : part.positions)
        part.colors.push_back(paint(p));
    return part;
}

} // namespace scenes::recipe
