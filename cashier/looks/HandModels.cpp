#include "cashier/looks/HandModels.h"

#include "cashier/looks/LooksCache.h"
#include "cashier/looks/MoneyLooks.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/SoftDisc.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <string>

using engine::Color;
using engine::MeshBuilder;
using engine::MeshData;
using engine::Placement;
using engine::Vector3;
namespace shapes = engine::shapes;

namespace scenes {
namespace {

constexpr Color Skin{0.96f, 0.78f, 0.64f, 1};
constexpr Color Sleeve{0.25f, 0.35f, 0.6f, 1};

// The metals of the coins in the hand, copper, silver and gold, and the notes.
constexpr Color Metals[] = {{0.92f, 0.54f, 0.32f}, {0.8f, 0.83f, 0.88f}, {0.95f, 0.72f, 0.18f}};
// The paper of the notes paid, a shade apart so that the fan reads as three.
constexpr Color NoteColours[] = {
    {0.93f, 0.82f, 0.58f}, {0.97f, 0.88f, 0.66f}, {0.9f, 0.78f, 0.54f}};

// The middle of the coin stack under the fingertips, before the hand is turned.
constexpr Vector3 CoinStackMiddle{-0.004f, -0.05f, 0.15f};
// Where the fingertips pinch the notes, and how the notes hang from there:
// tipped towards the player, so that their faces show from behind the counter.
constexpr Vector3 NotePinch{0, -0.032f, 0.16f};
constexpr float NoteTilt = -55;
constexpr float NoteHang = 0.024f;
// Turned to the left, towards the till, and tipped back a little, so that from
// behind the counter the fingers and the money at their tips show, not just
// the knuckles.
constexpr Vector3 HandTurn{-6, -25, 0};
// How far the sleeve runs from the wrist: out of the picture on a tablet too.
constexpr float SleeveLength = 0.85f;

// A finger from its knuckle: a first bone along the hand, bent down by `curl`
// degrees, and a second bent as much again.
void Finger(MeshBuilder& b, const engine::Paint& skin, Vector3 knuckle, float length, float curl,
            float thickness = 0.021f) {
    const float first = length * 0.55f, second = length * 0.45f;
    const float a = glm::radians(curl);
    const Vector3 mid = knuckle + Vector3(0, -std::sin(a), std::cos(a)) * first;
    b.Add(
        shapes::RoundedBox({thickness, thickness, first + thickness * 0.5f}, thickness * 0.45f, 2),
        skin, Placement(knuckle + (mid - knuckle) * 0.5f, {curl, 0, 0}));
    const float a2 = glm::radians(curl * 2);
    const Vector3 tip = mid + Vector3(0, -std::sin(a2), std::cos(a2)) * second;
    b.Add(shapes::RoundedBox({thickness * 0.95f, thickness * 0.95f, second + thickness * 0.5f},
                             thickness * 0.45f, 2),
          skin, Placement(mid + (tip - mid) * 0.5f, {curl * 2, 0, 0}));
}

MeshData Hand(int moneyKind) {
    MeshBuilder b;
    const engine::Paint skin{Skin, 0.15f};
    const bool notes = moneyKind >= 3;
    // The back of the hand, a little wider at the knuckles.
    b.Add(shapes::RoundedBox({0.09f, 0.034f, 0.1f}, 0.016f, 2), skin,
          Placement({0, 0, 0.055f}, {6, 0, 0}));
    // Four fingers: curled round a stack of coins, or nearly straight over notes.
    const float curl = notes ? 16.0f : 34.0f;
    for (int i = 0; i < 4; ++i) {
        const float x = 0.031f - i * 0.021f;
        const float length = i == 0 ? 0.062f : i == 3 ? 0.058f : 0.074f;
        Finger(b, skin, {x, -0.006f, 0.1f}, length, curl, i == 3 ? 0.018f : 0.021f);
    }
    // The thumb on the left (a right hand, palm down), reaching under to pinch.
    b.Add(shapes::RoundedBox({0.024f, 0.024f, 0.06f}, 0.011f, 2), skin,
          Placement({-0.052f, -0.018f, 0.06f}, {28, 28, 0}));
    if (notes) {
        // A fan of notes pinched by the fingertips, spread about the pinch.
        for (int i = 0; i < 3; ++i)
            b.Add(*NoteMesh(), {NoteColours[i], 0.1f},
                  Placement(NotePinch, {NoteTilt, 0, 0}) *
                      Placement(Vector3(0), {0, 22.0f * (i - 1), 0}) *
                      Placement({0, 0, -NoteHang}, Vector3(0), {0.115f, 0.004f, 0.055f}));
    } else {
        // A short stack of coins of the metal being paid, held under the fingertips.
        const Color metal = Metals[std::clamp(moneyKind, 0, 2)];
        for (int i = 0; i < 4; ++i)
            b.Add(*CoinMesh(moneyKind), {metal, 0.96f},
                  Placement(CoinStackMiddle + Vector3(0.003f, 0.01f, -0.002f) * (i - 1.5f),
                            {28, 0, 0}, {0.07f, 0.005f, 0.07f}));
    }
    MeshBuilder turned;
    turned.Add(b.Data(), {Color::White(), 1.0f}, Placement(Vector3(0), HandTurn));
    return turned.Take();
}

} // namespace

Vector3 ForearmDirection() {
    return glm::normalize(Vector3(0.6f, 0.0f, -0.8f));
}

Vector3 HeldMoneyMiddle(int moneyKind) {
    const glm::vec4 fanMiddle =
        Placement(NotePinch, {NoteTilt, 0, 0}) * glm::vec4(0, 0, -NoteHang, 1);
    const glm::vec4 middle = moneyKind >= 3 ? fanMiddle : glm::vec4(CoinStackMiddle, 1);
    return Vector3(Placement(Vector3(0), HandTurn) * middle);
}

std::shared_ptr<const MeshData> PayingHandMesh(int moneyKind) {
    moneyKind = std::clamp(moneyKind, 0, 3);
    return CachedLook<MeshData>("paying hand " + std::to_string(moneyKind), [moneyKind] {
        return std::make_shared<const MeshData>(Hand(moneyKind));
    });
}

std::shared_ptr<const MeshData> PayingSleeveMesh() {
    return CachedLook<MeshData>("paying sleeve", [] {
        MeshBuilder b;
        const Color fold(Sleeve.r * 0.82f, Sleeve.g * 0.82f, Sleeve.b * 0.82f);
        // Built along -y from the wrist, a little wider than deep like a real
        // forearm: the wrist, a shirt cuff, then the sleeve widening towards
        // the elbow, which lies beyond the picture.
        const glm::mat4 oval = Placement(Vector3(0), Vector3(0), {1.15f, 1, 0.85f});
        b.Add(
            shapes::Lathe(
                {{0, 0.03f}, {0.025f, 0.03f}, {0.026f, -0.03f}, {0.029f, -0.07f}, {0, -0.07f}}, 16),
            {Skin, 0.15f}, oval);
        b.Add(shapes::Lathe({{0.03f, -0.045f},
                             {0.035f, -0.05f},
                             {0.036f, -0.1f},
                             {0.03f, -0.1f},
                             {0.03f, -0.045f}},
                            18, 30),
              {Color(0.95f, 0.95f, 0.97f), 0.1f}, oval);
        b.Add(shapes::Lathe({{0, -0.095f},
                             {0.037f, -0.095f},
                             {0.04f, -0.16f},
                             {0.044f, -0.34f},
                             {0.048f, -0.6f},
                             {0.05f, -SleeveLength},
                             {0, -SleeveLength}},
                            20, 50),
              {Sleeve, 0.1f}, oval);
        // One soft fold where the sleeve gathers behind the cuff.
        b.Add(shapes::Lathe({{0.039f, -0.13f}, {0.043f, -0.145f}, {0.04f, -0.16f}}, 20, 60),
              {fold, 0.1f}, oval);
        MeshBuilder turned;
        turned.Add(b.Data(), {Color::White(), 1.0f},
                   glm::mat4_cast(glm::quat(Vector3(0, -1, 0), ForearmDirection())));
        return std::make_shared<const MeshData>(turned.Take());
    });
}

std::shared_ptr<const MeshData> SoftShadowMesh() {
    return CachedLook<MeshData>("soft shadow", [] {
        // A disc facing up, its uvs spanning it: the image gives the falloff.
        constexpr int Segments = 24;
        MeshData m;
        m.positions.push_back({0, 0, 0});
        m.normals.push_back({0, 1, 0});
        m.uvs.push_back({0.5f, 0.5f});
        for (int s = 0; s < Segments; ++s) {
            const float a = 2 * 3.14159265f * s / Segments;
            m.positions.push_back({0.5f * std::cos(a), 0, 0.5f * std::sin(a)});
            m.normals.push_back({0, 1, 0});
            m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        // Clockwise seen from above: the face is up in this left-handed frame.
        for (uint32_t s = 0; s < Segments; ++s)
            m.indices.insert(m.indices.end(), {0, 1 + (s + 1) % Segments, 1 + s});
        return std::make_shared<const MeshData>(std::move(m));
    });
}

engine::TextureRef SoftShadowImage() {
    return CachedLook<engine::Texture>("soft shadow image", [] {
        return std::make_shared<const engine::Texture>(engine::SoftDiscImage("soft shadow", 64, 2));
    });
}

} // namespace scenes
