#include "cashier/looks/HandModels.h"

#include "cashier/looks/LooksCache.h"
#include "cashier/looks/MoneyLooks.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/SoftDisc.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <utility>
#include <vector>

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
// The notes of the fan, a shade apart so that it reads as three; the printed
// face gives their colour.
constexpr Color NoteColours[] = {{0.93f, 0.93f, 0.93f}, {1, 1, 1}, {0.86f, 0.86f, 0.86f}};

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

// How each pose holds: the fingers' curl over coins and over notes, the
// thumb's turn, how far apart the fingers open, and how many coins are left.
struct PoseShape {
    float coinCurl, noteCurl;
    Vector3 thumb;
    float spread;
    int coins;
};
constexpr PoseShape Poses[] = {
    {34, 16, {28, 28, 0}, 0, 4}, // hold: curled round the money, the thumb under it
    {18, 6, {12, 44, 0}, 4, 3},  // release: the fingers part and the thumb slides back
    {4, -6, {0, 58, 0}, 9, 2},   // open: the fingers spread after the drop
};

MeshData Hand(int moneyKind, HandPose pose) {
    const PoseShape& shape = Poses[static_cast<int>(pose)];
    MeshBuilder b;
    const engine::Paint skin{Skin, 0.15f};
    const bool notes = moneyKind >= 3;
    // The back of the hand, a little wider at the knuckles, and its knuckles.
    b.Add(shapes::RoundedBox({0.09f, 0.034f, 0.1f}, 0.016f, 2), skin,
          Placement({0, 0, 0.055f}, {6, 0, 0}));
    // Four fingers: curled round a stack of coins, or nearly straight over notes,
    // fanning out as the hand opens.
    const float curl = notes ? shape.noteCurl : shape.coinCurl;
    for (int i = 0; i < 4; ++i) {
        const float x = 0.031f - i * 0.021f;
        const float length = i == 0 ? 0.062f : i == 3 ? 0.058f : 0.074f;
        MeshBuilder finger;
        Finger(finger, skin, Vector3(0), length, curl + (i == 3 ? 4.0f : 0.0f),
               i == 3 ? 0.018f : 0.021f);
        b.Add(finger.Data(), {Color::White(), 1.0f},
              Placement({x, -0.006f, 0.1f}, {0, (1.5f - i) * shape.spread, 0}));
    }
    // The thumb on the left (a right hand, palm down), reaching under to pinch.
    b.Add(shapes::RoundedBox({0.024f, 0.024f, 0.06f}, 0.011f, 2), skin,
          Placement({-0.052f, -0.018f, 0.06f}, shape.thumb));
    if (!notes) {
        // A short stack of coins of the metal being paid, under the fingertips,
        // thinner once some have gone.
        const Color metal = Metals[std::clamp(moneyKind, 0, 2)];
        for (int i = 0; i < shape.coins; ++i)
            b.Add(*CoinMesh(moneyKind), {metal, 0.96f},
                  Placement(CoinStackMiddle + Vector3(0.003f, 0.01f, -0.002f) * (i - 1.5f),
                            {28, 0, 0}, {0.07f, 0.005f, 0.07f}));
    }
    MeshBuilder turned;
    turned.Add(b.Data(), {Color::White(), 1.0f}, Placement(Vector3(0), HandTurn));
    return turned.Take();
}

MeshData NoteFan(HandPose pose) {
    // Three notes pinched by the fingertips, spread about the pinch; a shade
    // apart so that the fan reads as three, wider and lower as they slip.
    const int p = static_cast<int>(pose);
    const float spread = 22.0f + 8.0f * p, slip = 0.008f * p;
    MeshBuilder b;
    for (int i = 0; i < 3; ++i)
        b.Add(*NoteMesh(), {NoteColours[i], 0.1f},
              Placement(NotePinch + Vector3(0, -slip, 0), {NoteTilt + 6.0f * p, 0, 0}) *
                  Placement(Vector3(0), {0, spread * (i - 1), 0}) *
                  Placement({0, 0, -NoteHang - slip}, Vector3(0), {0.115f, 0.004f, 0.055f}));
    MeshBuilder turned;
    turned.Add(b.Data(), {Color::White(), 1.0f}, Placement(Vector3(0), HandTurn));
    return turned.Take();
}

// A tube along the path `spine` (points, each with its radius), its section
// an oval `flat` as deep as wide; `crease(t, a)` gives the cloth's relief at
// the share t along and the angle a round it (negative: a crease, darker).
// The sleeve's shading is painted in: lit from `lightUp`, darker underneath.
MeshData SleeveTube(const std::vector<std::pair<Vector3, float>>& spine, float flat,
                    const std::function<float(float, float)>& crease, Color cloth,
                    Vector3 lightUp) {
    constexpr int Around = 24;
    MeshData m;
    const int n = static_cast<int>(spine.size());
    for (int j = 0; j < n; ++j) {
        const Vector3 prev = spine[std::max(0, j - 1)].first,
                      next = spine[std::min(n - 1, j + 1)].first;
        const Vector3 along = glm::normalize(next - prev);
        // A frame that does not twist along this gently bent path.
        const Vector3 side = glm::normalize(glm::cross(Vector3(0, 0, 1), along));
        const Vector3 up = glm::cross(along, side);
        const float t = float(j) / float(n - 1);
        for (int i = 0; i <= Around; ++i) {
            const float a = 2 * 3.14159265f * i / Around;
            const float relief = crease(t, a);
            const float r = spine[j].second * (1 + relief);
            const Vector3 out = side * std::cos(a) + up * (std::sin(a) * flat);
            m.positions.push_back(spine[j].first + out * r);
            const Vector3 normal = glm::normalize(side * std::cos(a) + up * (std::sin(a) / flat));
            m.normals.push_back(normal);
            m.uvs.push_back({float(i) / Around, t});
            // Light from above, a dark underside, creases darker still.
            const float light =
                0.62f + 0.38f * (0.5f + 0.5f * glm::dot(normal, lightUp)) + 2.5f * relief;
            const float k = std::clamp(light, 0.45f, 1.08f);
            m.colors.push_back({cloth.r * k, cloth.g * k, cloth.b * k, 0.1f});
        }
    }
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i < Around; ++i) {
            const uint32_t a = j * (Around + 1) + i, b = a + 1, c = a + Around + 1, d = c + 1;
            const Vector3 face =
                glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            if (glm::dot(face, m.normals[a]) > 0)
                m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
            else
                m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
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

std::shared_ptr<const MeshData> PayingHandMesh(int moneyKind, HandPose pose) {
    moneyKind = std::clamp(moneyKind, 0, 3);
    const std::string key =
        "paying hand " + std::to_string(moneyKind) + " " + std::to_string(static_cast<int>(pose));
    return CachedLook<MeshData>(
        key, [moneyKind, pose] { return std::make_shared<const MeshData>(Hand(moneyKind, pose)); });
}

std::shared_ptr<const MeshData> NoteFanMesh(HandPose pose) {
    return CachedLook<MeshData>("note fan " + std::to_string(static_cast<int>(pose)),
                                [pose] { return std::make_shared<const MeshData>(NoteFan(pose)); });
}

std::shared_ptr<const MeshData> PayingSleeveMesh() {
    return CachedLook<MeshData>("paying sleeve", [] {
        MeshBuilder b;
        // Built along -y from the wrist, a little wider than deep like a real
        // forearm: the wrist and a shirt cuff, then the sleeve.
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
        // The sleeve: along the forearm to the elbow, round the bend, then up
        // the upper arm towards the shoulder, beyond the picture.
        std::vector<std::pair<Vector3, float>> spine;
        // It starts inside the cuff and leaves it a little wider, a clean edge.
        const float forearm = 0.36f;
        spine.push_back({{0, -0.07f, 0}, 0.03f});
        for (int k = 0; k <= 16; ++k) {
            const float t = float(k) / 16;
            spine.push_back({{0, -0.1f - t * forearm, 0}, 0.04f + 0.013f * t});
        }
        // The upper arm leaves the elbow rising towards the player's shoulder
        // (-z here turns up and towards the player once laid along the forearm).
        const Vector3 upper = glm::normalize(Vector3(0.05f, -0.7f, -0.7f));
        for (int k = 1; k <= 8; ++k) { // the bend
            const float t = float(k) / 8;
            const Vector3 dir = glm::normalize(Vector3(0, -1, 0) * (1 - t) + upper * t);
            spine.push_back({spine.back().first + dir * 0.02f, 0.052f + 0.006f * t});
        }
        for (int k = 1; k <= 10; ++k)
            spine.push_back({spine.back().first + upper * 0.06f, 0.058f + 0.002f * k});
        // Creases: a few soft folds gathered behind the cuff, running slantwise,
        // and deeper ones bunched on the inside of the elbow.
        const float share = float(18) / float(spine.size()); // where the bend begins
        const float inCuff = 1.0f / float(spine.size() - 1);
        auto crease = [share, inCuff](float t, float a) {
            // None inside the cuff (the path's first step), then folds behind it.
            if (t < inCuff * 1.2f) return 0.0f;
            const float nearCuff = std::max(0.0f, 1 - (t - inCuff) / (share * 0.4f));
            float relief = -0.06f * nearCuff * std::max(0.0f, std::sin(a * 3 + t * 70));
            const float bend = std::exp(-std::pow((t - share * 1.08f) / 0.05f, 2.0f));
            relief -= 0.1f * bend * std::max(0.0f, std::sin(a * 2 + t * 40)) *
                      (0.5f + 0.5f * std::cos(a));
            relief += 0.03f * std::sin(a * 2 + t * 13) * (1 - nearCuff) * (1 - bend);
            return relief;
        };
        const glm::quat turn(Vector3(0, -1, 0), ForearmDirection());
        const Vector3 up = glm::inverse(turn) * Vector3(0, 1, 0); // the world's up, here
        MeshData tube = SleeveTube(spine, 0.85f, crease, Sleeve, up);
        b.Add(tube, {Color::White(), 1.0f}, Placement(Vector3(0), Vector3(0), {1.15f, 1, 1}));
        MeshBuilder turned;
        turned.Add(b.Data(), {Color::White(), 1.0f}, glm::mat4_cast(turn));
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
