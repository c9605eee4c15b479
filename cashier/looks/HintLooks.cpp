#include "cashier/looks/HintLooks.h"

#include "cashier/looks/LooksCache.h"
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <vector>

using engine::Color;
using engine::MeshBuilder;
using engine::MeshData;
using engine::Paint;
using engine::Placement;
using engine::Vector2;
using engine::Vector3;
namespace shapes = engine::shapes;

namespace scenes {
namespace {

// One part of the glove and its outline: the same rounded box a little larger,
// dark, just behind it (away from the player).
void Part(MeshBuilder& glove, Vector3 size, float radius, const glm::mat4& at, Color color) {
    constexpr float Rim = 0.008f;
    glove.Add(shapes::RoundedBox(size + Vector3(2 * Rim, 2 * Rim, 0), radius + Rim, 2),
              {Color(0.12f, 0.1f, 0.12f), 0.1f}, at * Placement({0, 0, 0.006f}));
    glove.Add(shapes::RoundedBox(size, radius, 2), {color, 0.35f}, at);
}

} // namespace

std::shared_ptr<const MeshData> HintGloveMesh() {
    return CachedLook<MeshData>("hint glove", [] {
        const Color white{0.98f, 0.98f, 0.97f}, cuff{0.86f, 0.88f, 0.93f};
        MeshBuilder glove;
        // Upright, the fingertip on top (HintPulse leans it towards the middle).
        Part(glove, {0.03f, 0.085f, 0.03f}, 0.015f, Placement({0, -0.0425f, 0}), white);
        Part(glove, {0.1f, 0.085f, 0.05f}, 0.03f, Placement({0.03f, -0.115f, 0.008f}), white);
        // Three fingers folded over the palm's top, the thumb along its left.
        for (int i = 0; i < 3; ++i)
            Part(glove, {0.026f, 0.034f, 0.03f}, 0.013f,
                 Placement({0.03f + i * 0.024f, -0.073f, -0.016f}), white);
        Part(glove, {0.026f, 0.05f, 0.03f}, 0.013f,
             Placement({-0.022f, -0.118f, -0.012f}, {0, 0, 30}), white);
        Part(glove, {0.09f, 0.034f, 0.055f}, 0.014f, Placement({0.034f, -0.175f, 0.008f}), cuff);
        return std::make_shared<const MeshData>(glove.Take());
    });
}

std::shared_ptr<const MeshData> HintRingMesh() {
    return CachedLook<MeshData>("hint ring", [] {
        // A round tube: a small circle turned about the axis, then stood up to face -z.
        std::vector<Vector2> profile;
        constexpr int Steps = 8;
        for (int i = 0; i <= Steps; ++i) {
            const float a = 3.14159265f * 0.5f - 2 * 3.14159265f * float(i) / Steps;
            profile.push_back({0.05f + 0.009f * std::cos(a), 0.009f * std::sin(a)});
        }
        MeshBuilder ring;
        ring.Add(shapes::Lathe(profile, 40, 90), {Color::White(), 0.0f},
                 Placement(Vector3(0), {-90, 0, 0}));
        return std::make_shared<const MeshData>(ring.Take());
    });
}

} // namespace scenes
