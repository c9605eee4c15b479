#include "cashier/looks/CashierFigure.h"

#include "cashier/gameplay/Cashier.h"
#include "cashier/gameplay/CashierGaze.h"
#include "cashier/looks/LooksCache.h"
#include "cashier/looks/MoneyLooks.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Gaze.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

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

constexpr float Pi = 3.14159265f;
constexpr Color Skin{0.97f, 0.78f, 0.63f, 1};
constexpr Color SkinShade{0.9f, 0.66f, 0.52f, 1};
constexpr Color Hair{0.3f, 0.18f, 0.11f, 1};
constexpr Color Lips{0.72f, 0.25f, 0.25f, 1};
constexpr Color MouthInside{0.35f, 0.08f, 0.1f, 1};
constexpr Color Ink{0.1f, 0.07f, 0.06f, 1};
// The torso is an oval: this much as deep as it is wide.
constexpr float Depth = 0.78f;

Color Shade(Color c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f),
            std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}

// Hue in degrees [0, 360) of a colour; grey reads as 0.
float HueOf(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    if (hi - lo < 1e-4f) return 0;
    float h = hi == c.r   ? (c.g - c.b) / (hi - lo)
              : hi == c.g ? 2 + (c.b - c.r) / (hi - lo)
                          : 4 + (c.r - c.g) / (hi - lo);
    h *= 60;
    return h < 0 ? h + 360 : h;
}

Color FromHsv(float h, float s, float v) {
    h = std::fmod(h + 360, 360) / 60;
    const int i = static_cast<int>(h) % 6;
    const float f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f),
                t = v * (1 - s * (1 - f));
    switch (i) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

const MeshData& Ball() {
    static const MeshData ball = engine::ProceduralMesh::Sphere(22, 16);
    return ball;
}

// A round rod from `a` to `b` of radius `r` (a lathe turned onto the segment).
void Rod(MeshBuilder& b, Vector3 a, Vector3 c, float r, const Paint& paint, int segments = 12) {
    const Vector3 d = c - a;
    const float length = glm::length(d);
    const MeshData rod = shapes::Lathe({{0, 0}, {r, 0}, {r, -length}, {0, -length}}, segments, 50);
    const glm::quat turn(Vector3(0, -1, 0), d / length);
    b.Add(rod, paint, glm::translate(glm::mat4(1), a) * glm::mat4_cast(turn));
}

// The torso's outline from the neck down, (radius, y); the apron follows it.
const std::vector<Vector2>& TorsoProfile() {
    static const std::vector<Vector2> profile{{0, 1.8f},       {0.1f, 1.795f},  {0.17f, 1.775f},
                                              {0.225f, 1.74f}, {0.26f, 1.69f},  {0.28f, 1.62f},
                                              {0.29f, 1.5f},   {0.295f, 1.35f}, {0.29f, 1.15f},
                                              {0.27f, 0.9f},   {0.25f, 0.7f},   {0, 0.62f}};
    return profile;
}

float TorsoRadius(float y) {
    const auto& p = TorsoProfile();
    for (size_t i = 1; i + 1 < p.size(); ++i)
        if (y >= p[i + 1].y && y <= p[i].y) {
            const float t = (y - p[i].y) / (p[i + 1].y - p[i].y);
            return p[i].x + (p[i + 1].x - p[i].x) * t;
        }
    return p[1].x;
}

// A piece of cloth on the front of the torso: a sheet that follows the body
// from `top` to `bottom`, as wide at each height as `halfAngle` says (radians
// either side of the front), standing `gap` off the body, flaring by `flare`
// towards its hem, gathered in `folds` soft folds that deepen downwards. Both
// sides are drawn (the inside a shade darker), and its edges have a hem.
MeshData Cloth(float top, float bottom, float halfTop, float halfBottom, float gap, float flare,
               int folds, float foldDepth) {
    constexpr int Across = 28, Down = 14;
    MeshData m;
    auto at = [&](float u, float v) {
        const float y = top + (bottom - top) * v;
        const float half = halfTop + (halfBottom - halfTop) * v;
        const float a = (u * 2 - 1) * half;
        float r = TorsoRadius(y) + gap + flare * v * v;
        r +=
            foldDepth * v * std::cos(a / half * Pi * folds * 0.5f) * std::cos(a / half * Pi * 0.5f);
        return Vector3(r * std::sin(a), y, -r * std::cos(a) * Depth);
    };
    for (int side = 0; side < 2; ++side) {
        const uint32_t base = static_cast<uint32_t>(m.positions.size());
        const float inset = side ? -0.006f : 0;
        for (int j = 0; j <= Down; ++j)
            for (int i = 0; i <= Across; ++i) {
                const float u = float(i) / Across, v = float(j) / Down;
                const Vector3 p = at(u, v);
                const Vector3 du =
                    at(std::min(1.0f, u + 0.01f), v) - at(std::max(0.0f, u - 0.01f), v);
                const Vector3 dv =
                    at(u, std::min(1.0f, v + 0.01f)) - at(u, std::max(0.0f, v - 0.01f));
                Vector3 n = glm::normalize(glm::cross(du, dv));
                const Vector3 out(p.x, 0, p.z);
                if (glm::dot(n, out) < 0) n = -n;
                if (side) n = -n;
                m.positions.push_back(p + (side ? -n * inset : Vector3(0)));
                m.normals.push_back(n);
                m.uvs.push_back({u, v});
            }
        for (int j = 0; j < Down; ++j)
            for (int i = 0; i < Across; ++i) {
                uint32_t a = base + j * (Across + 1) + i, b = a + 1, c = a + Across + 1, d = c + 1;
                // Facing out on the outside, in on the inside.
                const Vector3 face =
                    glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
                const bool outward = glm::dot(face, m.normals[a]) > 0;
                if (outward)
                    m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
                else
                    m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
            }
    }
    return m;
}

// A point on the front of the torso at height y, turned `a` radians from the
// front, `gap` off the body; and the way a flat patch there must turn to lie on it.
Vector3 OnTorso(float y, float a, float gap) {
    const float r = TorsoRadius(y) + gap;
    return {r * std::sin(a), y, -r * std::cos(a) * Depth};
}
float YawOnTorso(float a) {
    const Vector3 n = glm::normalize(Vector3(std::sin(a), 0, -std::cos(a) / Depth));
    return glm::degrees(std::atan2(-n.x, -n.z));
}

struct FigureMeshes {
    std::shared_ptr<const MeshData> torso, skull, eye, pupil, brow, mouth, mouthOpen, cheek,
        upperArm, forearm, hand, cash;
};

MeshData Torso(const CashierOutfit& o) {
    MeshBuilder b;
    const Paint shirt{o.shirt, 0.12f}, apron{o.apron, 0.08f};
    const Paint apronDark{Shade(o.apron, 0.72f), 0.08f}, stitch{Shade(o.apron, 1.35f), 0.1f};
    b.Add(shapes::Lathe(TorsoProfile(), 32, 35), shirt,
          Placement(Vector3(0), Vector3(0), {1, 1, Depth}));
    // The collar: two soft points either side of the neck.
    for (float side : {-1.0f, 1.0f})
        b.Add(Ball(), {Shade(o.shirt, 1.06f), 0.12f},
              Placement({side * 0.07f, 1.775f, -0.105f}, {-40, side * -30, side * 35},
                        {0.1f, 0.022f, 0.08f}));
    b.Add(shapes::Lathe({{0, 1.9f}, {0.085f, 1.9f}, {0.092f, 1.76f}, {0, 1.76f}}, 18),
          {Skin, 0.15f});
    // The apron: a bib over the chest and a skirt from the waist, one cloth.
    b.Add(Cloth(1.6f, 1.27f, 0.42f, 0.6f, 0.012f, 0, 0, 0), apron);
    b.Add(Cloth(1.27f, 0.66f, 0.85f, 1.0f, 0.014f, 0.06f, 5, 0.014f), apron);
    // Hems along the bib's top and the skirt's top edge, a line of stitching.
    b.Add(Cloth(1.605f, 1.585f, 0.425f, 0.43f, 0.02f, 0, 0, 0), stitch);
    // The waist tie: a band round the body and a bow at the side with its ends hanging.
    b.Add(shapes::Lathe({{0.302f, 1.29f}, {0.306f, 1.27f}, {0.306f, 1.235f}, {0.302f, 1.22f}}, 32,
                        60),
          apronDark, Placement(Vector3(0), Vector3(0), {1, 1, Depth}));
    const Vector3 bow = OnTorso(1.255f, -1.2f, 0.03f);
    const float bowYaw = YawOnTorso(-1.2f);
    for (float side : {-1.0f, 1.0f})
        b.Add(Ball(), apronDark,
              Placement(bow, {0, bowYaw, side * 30}) *
                  Placement({side * 0.045f, 0.008f, 0}, Vector3(0), {0.085f, 0.05f, 0.03f}));
    b.Add(Ball(), apronDark, Placement(bow, {0, bowYaw, 0}, Vector3(0.032f)));
    for (float side : {-1.0f, 1.0f})
        b.Add(shapes::RoundedBox({0.035f, 0.16f, 0.01f}, 0.005f, 1), apronDark,
              Placement(bow, {0, bowYaw, side * 12}) * Placement({side * 0.02f, -0.085f, 0}));
    // The neck strap, from the bib's top corners up over the chest, lying on
    // it, and round the back of the neck.
    for (float side : {-1.0f, 1.0f}) {
        Vector3 from = OnTorso(1.59f, side * 0.4f, 0.014f);
        for (float y : {1.65f, 1.7f, 1.74f, 1.77f}) {
            const float t = (y - 1.59f) / 0.18f;
            const Vector3 to = OnTorso(y, side * (0.4f + 0.05f * t), 0.014f);
            Rod(b, from, to, 0.013f, apronDark);
            b.Add(Ball(), apronDark, Placement(to, Vector3(0), Vector3(0.026f)));
            from = to;
        }
        Rod(b, from, {side * 0.1f, 1.8f, 0.02f}, 0.013f, apronDark);
    }
    // The chest pocket on his left (the right of the picture): a patch a shade
    // darker with a stitched hem, its mouth open, and a pen clipped in it.
    const float pocketA = 0.26f, pocketY = 1.44f;
    const float yaw = YawOnTorso(pocketA);
    const Vector3 pocket = OnTorso(pocketY, pocketA, 0.02f);
    b.Add(shapes::RoundedBox({0.13f, 0.12f, 0.012f}, 0.02f, 2), apronDark,
          Placement(pocket, {0, yaw, 0}));
    b.Add(shapes::RoundedBox({0.132f, 0.016f, 0.016f}, 0.006f, 1), stitch,
          Placement(pocket, {0, yaw, 0}) * Placement({0, 0.055f, -0.002f}));
    b.Add(shapes::RoundedBox({0.11f, 0.012f, 0.006f}, 0.004f, 1), {Shade(o.apron, 0.35f), 0.05f},
          Placement(pocket, {0, yaw, 0}) * Placement({0, 0.06f, 0.004f}));
    const Paint pen{Color(0.2f, 0.35f, 0.85f), 0.6f};
    b.Add(shapes::Lathe({{0, 0.09f}, {0.009f, 0.085f}, {0.009f, 0}, {0, 0}}, 10), pen,
          Placement(pocket, {0, yaw, 0}) * Placement({-0.03f, 0.03f, 0.004f}, {0, 0, -8}));
    b.Add(shapes::RoundedBox({0.004f, 0.05f, 0.006f}, 0.002f, 1), {Color(0.85f, 0.85f, 0.9f), 0.8f},
          Placement(pocket, {0, yaw, 0}) * Placement({-0.027f, 0.085f, -0.012f}, {0, 0, -8}));
    // A name badge on the other side.
    const float badgeA = -0.24f;
    b.Add(shapes::RoundedBox({0.09f, 0.04f, 0.01f}, 0.008f, 1), {Color(1.0f, 0.82f, 0.3f), 0.8f},
          Placement(OnTorso(1.5f, badgeA, 0.024f), {0, YawOnTorso(badgeA), 0}));
    b.Add(shapes::RoundedBox({0.06f, 0.008f, 0.004f}, 0.002f, 1), {Ink, 0.1f},
          Placement(OnTorso(1.5f, badgeA, 0.03f), {0, YawOnTorso(badgeA), 0}));
    return b.Take();
}

MeshData Skull() {
    // Centred on the middle of the head; the face towards -z.
    MeshBuilder b;
    const Paint skin{Skin, 0.18f}, hair{Hair, 0.3f};
    b.Add(Ball(), skin, Placement(Vector3(0), Vector3(0), {0.5f, 0.5f, 0.47f}));
    // A soft jaw, a little wider than the crown: friendly, not a ball.
    b.Add(Ball(), skin, Placement({0, -0.07f, -0.02f}, Vector3(0), {0.44f, 0.34f, 0.42f}));
    // The hair: a cap over the crown and back, a side parting and a quiff.
    b.Add(Ball(), hair, Placement({0, 0.07f, 0.05f}, {-8, 0, 0}, {0.53f, 0.44f, 0.5f}));
    b.Add(Ball(), hair, Placement({0.05f, 0.17f, -0.13f}, {20, 0, -14}, {0.34f, 0.13f, 0.2f}));
    b.Add(Ball(), hair, Placement({-0.1f, 0.15f, -0.12f}, {14, 0, 22}, {0.2f, 0.1f, 0.16f}));
    for (float side : {-1.0f, 1.0f}) {
        // Sideburns and ears.
        b.Add(Ball(), hair,
              Placement({side * 0.225f, -0.02f, -0.02f}, Vector3(0), {0.05f, 0.14f, 0.08f}));
        b.Add(Ball(), skin,
              Placement({side * 0.245f, -0.02f, 0.02f}, Vector3(0), {0.06f, 0.1f, 0.07f}));
        b.Add(Ball(), {SkinShade, 0.1f},
              Placement({side * 0.262f, -0.02f, 0.015f}, Vector3(0), {0.025f, 0.06f, 0.04f}));
    }
    // A round nose.
    b.Add(Ball(), {SkinShade, 0.3f},
          Placement({0, -0.04f, -0.235f}, Vector3(0), {0.075f, 0.07f, 0.07f}));
    return b.Take();
}

MeshData Mouth() {
    // A smile: a crescent, centred on its pivot so that it can be squashed
    // into a flat line in place.
    std::vector<Vector2> crescent;
    // Thick in the middle and thin at the corners, which turn up: a warm smile
    // that reads from across the counter.
    for (int i = 0; i <= 14; ++i) {
        const float a = Pi * (1.12f + 0.76f * i / 14);
        crescent.push_back({0.078f * std::cos(a), 0.058f * std::sin(a)});
    }
    for (int i = 14; i >= 0; --i) {
        const float a = Pi * (1.12f + 0.76f * i / 14);
        crescent.push_back({0.066f * std::cos(a), 0.02f + 0.026f * std::sin(a)});
    }
    float lo = 1, hi = -1;
    for (const Vector2& p : crescent) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    for (Vector2& p : crescent)
        p.y -= 0.5f * (lo + hi);
    MeshBuilder b;
    b.Add(shapes::Extrusion(crescent, 0.014f), {Lips, 0.3f});
    return b.Take();
}

MeshData MouthOpen() {
    // An open grin: a half moon, dark inside, a row of teeth and a tongue.
    std::vector<Vector2> moon;
    for (int i = 0; i <= 16; ++i) {
        const float a = Pi * (1 + float(i) / 16);
        moon.push_back({0.075f * std::cos(a), 0.01f + 0.06f * std::sin(a)});
    }
    MeshBuilder b;
    b.Add(shapes::Extrusion(moon, 0.012f), {MouthInside, 0.2f});
    b.Add(shapes::RoundedBox({0.11f, 0.018f, 0.006f}, 0.005f, 1), {Color(1, 1, 1), 0.4f},
          Placement({0, 0.0f, -0.008f}));
    b.Add(Ball(), {Color(0.92f, 0.42f, 0.45f), 0.3f},
          Placement({0, -0.035f, -0.004f}, Vector3(0), {0.07f, 0.03f, 0.01f}));
    return b.Take();
}

FigureMeshes Make(const CashierOutfit& outfit) {
    FigureMeshes f;
    auto keep = [](MeshData m) { return std::make_shared<const MeshData>(std::move(m)); };
    f.torso = keep(Torso(outfit));
    f.skull = keep(Skull());
    {
        // The white of an eye, an oval a little proud of the face.
        MeshBuilder b;
        b.Add(Ball(), {Color(0.99f, 0.99f, 0.98f), 0.5f},
              Placement(Vector3(0), Vector3(0), {0.085f, 0.1f, 0.04f}));
        f.eye = keep(b.Take());
    }
    {
        // The pupil in its iris, with a highlight that keeps it alive.
        MeshBuilder b;
        b.Add(Ball(), {Color(0.28f, 0.18f, 0.1f), 0.6f},
              Placement(Vector3(0), Vector3(0), {0.05f, 0.058f, 0.014f}));
        b.Add(Ball(), {Ink, 0.9f}, Placement({0, 0, -0.004f}, Vector3(0), {0.03f, 0.034f, 0.01f}));
        b.Add(Ball(), {Color(1, 1, 1), 0.1f},
              Placement({0.012f, 0.014f, -0.009f}, Vector3(0), Vector3(0.014f)));
        f.pupil = keep(b.Take());
    }
    {
        MeshBuilder b;
        b.Add(shapes::RoundedBox({0.085f, 0.02f, 0.02f}, 0.009f, 2), {Hair, 0.2f});
        f.brow = keep(b.Take());
    }
    f.mouth = keep(Mouth());
    f.mouthOpen = keep(MouthOpen());
    {
        MeshBuilder b;
        b.Add(Ball(), {Color(0.98f, 0.55f, 0.52f), 0.05f},
              Placement(Vector3(0), Vector3(0), {0.07f, 0.04f, 0.02f}));
        f.cheek = keep(b.Take());
    }
    const Paint shirt{outfit.shirt, 0.12f}, skin{Skin, 0.16f};
    {
        // The upper arm in the shirt's sleeve, one smooth surface from the
        // round of the shoulder down to the round of the elbow.
        MeshBuilder b;
        b.Add(shapes::Lathe({{0, 0.09f},
                             {0.05f, 0.077f},
                             {0.085f, 0.045f},
                             {0.1f, -0.01f},
                             {0.096f, -0.1f},
                             {0.089f, -0.2f},
                             {0.083f, -0.26f},
                             {0.068f, -0.3f},
                             {0.035f, -0.318f},
                             {0, -0.322f}},
                            20, 60),
              shirt);
        f.upperArm = keep(b.Take());
    }
    {
        // The forearm from the elbow: the sleeve rolled up into a cuff, then the skin.
        MeshBuilder b;
        // The elbow's round, inside the upper arm's, and a rolled cuff well
        // wider than it, so that their edges meet cleanly.
        b.Add(Ball(), shirt, Placement(Vector3(0), Vector3(0), Vector3(0.14f)));
        b.Add(shapes::Lathe(
                  {{0, -0.03f}, {0.09f, -0.03f}, {0.096f, -0.06f}, {0.088f, -0.09f}, {0, -0.09f}},
                  20, 30),
              {Shade(outfit.shirt, 0.88f), 0.12f});
        b.Add(shapes::Lathe({{0, -0.05f}, {0.066f, -0.05f}, {0.052f, -0.24f}, {0, -0.24f}}, 14),
              skin);
        f.forearm = keep(b.Take());
    }
    {
        // A hand from the wrist, palm inwards: a round palm, four fingers
        // together and a thumb in front, big enough to read as a hand.
        MeshBuilder b;
        b.Add(shapes::RoundedBox({0.05f, 0.1f, 0.095f}, 0.024f, 2), skin,
              Placement({0, -0.055f, 0}));
        for (int i = 0; i < 4; ++i)
            b.Add(shapes::RoundedBox({0.042f, 0.06f, 0.024f}, 0.012f, 2), skin,
                  Placement({0.004f, -0.125f + std::abs(i - 1.5f) * 0.006f, 0.033f - i * 0.022f},
                            {0, 0, 6}));
        b.Add(shapes::RoundedBox({0.028f, 0.065f, 0.028f}, 0.013f, 2), skin,
              Placement({0.01f, -0.06f, -0.058f}, {-30, 0, 0}));
        MeshBuilder bigger;
        bigger.Add(b.Data(), {Color::White(), 1.0f},
                   Placement(Vector3(0), Vector3(0), Vector3(1.2f)));
        f.hand = keep(bigger.Take());
    }
    {
        // The takings: a few notes and coins, held in the right hand.
        MeshBuilder b;
        b.Add(*NoteMesh(), {Color(0.4f, 0.72f, 0.42f), 0.1f},
              Placement({0, 0, 0}, {0, 10, 0}, {0.16f, 0.012f, 0.08f}));
        b.Add(*NoteMesh(), {Color(0.36f, 0.6f, 0.85f), 0.1f},
              Placement({0, 0.012f, 0}, {0, -8, 0}, {0.16f, 0.012f, 0.08f}));
        b.Add(*CoinMesh(), {Color(1.0f, 0.84f, 0.2f), 0.9f},
              Placement({0.03f, 0.025f, 0.01f}, Vector3(0), {0.06f, 0.006f, 0.06f}));
        b.Add(*CoinMesh(), {Color(0.88f, 0.9f, 0.95f), 0.9f},
              Placement({-0.035f, 0.025f, -0.01f}, Vector3(0), {0.05f, 0.006f, 0.05f}));
        f.cash = keep(b.Take());
    }
    return f;
}

std::string KeyOf(const CashierOutfit& o) {
    auto c = [](Color x) {
        return std::to_string(x.r) + "," + std::to_string(x.g) + "," + std::to_string(x.b);
    };
    return "cashier " + c(o.shirt) + " " + c(o.apron);
}

std::shared_ptr<const FigureMeshes> MeshesFor(const CashierOutfit& outfit) {
    return CachedLook<FigureMeshes>(
        KeyOf(outfit), [outfit] { return std::make_shared<const FigureMeshes>(Make(outfit)); });
}

// The rig: where each joint rests. The arms hang a little out, the elbows
// bent so that the hands rest above the counter, in view.
const std::vector<engine::JointSpec>& Rig() {
    static const std::vector<engine::JointSpec> rig{
        {"Body", "", {0, 0, 0}},
        {"Torso", "Body", {0, 0, 0}},
        {"Head", "", {0, 2.04f, 0}, {-3, 0, 0}},
        {"EyeL", "Head", {-0.085f, 0.02f, -0.213f}},
        {"PupilL", "EyeL", {0, -0.004f, -0.022f}},
        {"EyeR", "Head", {0.085f, 0.02f, -0.213f}},
        {"PupilR", "EyeR", {0, -0.004f, -0.022f}},
        {"BrowL", "Head", {-0.088f, 0.11f, -0.21f}, {0, 0, 7}},
        {"BrowR", "Head", {0.088f, 0.11f, -0.21f}, {0, 0, -7}},
        {"Mouth", "Head", {0, -0.125f, -0.226f}, {-12, 0, 0}},
        {"MouthOpen", "Head", {0, -0.115f, -0.228f}, {-12, 0, 0}},
        {"CheekL", "Head", {-0.135f, -0.075f, -0.19f}, {0, 30, 0}},
        {"CheekR", "Head", {0.135f, -0.075f, -0.19f}, {0, -30, 0}},
        {"ArmL", "", {-0.3f, 1.62f, 0}, {4, 0, -16}},
        {"ElbowL", "ArmL", {0, -0.28f, 0}, {72, 0, 28}},
        {"HandL", "ElbowL", {0, -0.24f, 0}, {10, 90, 0}},
        {"ArmR", "", {0.3f, 1.62f, 0}, {4, 0, 16}},
        {"ElbowR", "ArmR", {0, -0.28f, 0}, {72, 0, -28}},
        {"HandR", "ElbowR", {0, -0.24f, 0}, {10, -90, 0}},
        {"Cash", "HandR", {0, -0.09f, 0.06f}, {90, 0, 0}},
    };
    return rig;
}

engine::ClipStep Step(engine::ClipStep::Kind kind, const char* target, Vector3 value,
                      float duration, bool withPrevious = false,
                      engine::Ease ease = engine::Ease::InOutSine) {
    engine::ClipStep s;
    s.kind = kind;
    s.target = target;
    s.value = value;
    s.duration = duration;
    s.ease = ease;
    s.withPrevious = withPrevious;
    return s;
}

engine::AnimationClip Clip(std::initializer_list<engine::ClipStep> steps, const char* layer = "",
                           float back = 0.2f) {
    engine::AnimationClip clip;
    clip.steps = steps;
    clip.layer = layer;
    clip.returnDuration = back;
    return clip;
}

using K = engine::ClipStep::Kind;
// The mouths are swapped by scale: the one not shown rests this small.
constexpr float Hidden = 0.001f;

void AddIdle(engine::Animator& a) {
    // Breathing: the chest swells and the head rises with it, 3.6 s a breath.
    auto breath = Clip({Step(K::Scale, "Torso", {1.018f, 1.008f, 1.03f}, 1.6f),
                        Step(K::Move, "Head", {0, 0.008f, 0}, 1.6f, true),
                        Step(K::Wait, "", Vector3(0), 0.3f)},
                       "breath", 1.7f);
    breath.loop = true;
    a.clips["breathe"] = breath;
    // Blinks at uneven times, a double one among them, so that they never tick.
    engine::AnimationClip blink = Clip({}, "blink", 0.08f);
    for (float wait : {2.4f, 3.1f, 0.25f, 1.9f}) {
        blink.steps.push_back(Step(K::Wait, "", Vector3(0), wait));
        blink.steps.push_back(
            Step(K::Scale, "EyeL", {1, 0.08f, 1}, 0.06f, false, engine::Ease::InQuad));
        blink.steps.push_back(
            Step(K::Scale, "EyeR", {1, 0.08f, 1}, 0.06f, true, engine::Ease::InQuad));
        blink.steps.push_back(
            Step(K::Scale, "EyeL", {1, 1, 1}, 0.08f, false, engine::Ease::OutQuad));
        blink.steps.push_back(
            Step(K::Scale, "EyeR", {1, 1, 1}, 0.08f, true, engine::Ease::OutQuad));
    }
    blink.loop = true;
    a.clips["blink"] = blink;
}

// The faces, on their own layer, so that they play over whatever the body does.
void AddFaces(engine::Animator& a) {
    // Joy: the smile opens into a grin, the brows lift, the cheeks rise.
    auto joy = [](float hold) {
        return Clip(
            {Step(K::Scale, "Mouth", Vector3(Hidden), 0.12f),
             Step(K::Scale, "MouthOpen", Vector3(1 / Hidden), 0.12f, true, engine::Ease::OutBack),
             Step(K::Move, "BrowL", {0, 0.03f, 0}, 0.15f, true),
             Step(K::Move, "BrowR", {0, 0.03f, 0}, 0.15f, true),
             Step(K::Move, "CheekL", {0, 0.02f, 0}, 0.15f, true),
             Step(K::Move, "CheekR", {0, 0.02f, 0}, 0.15f, true),
             Step(K::Wait, "", Vector3(0), hold)},
            "face", 0.2f);
    };
    a.clips["face happy"] = joy(0.6f);
    a.clips["cheer"] = joy(1.6f);
    // Waiting: the mouth pressed flat, one brow up, the other down.
    a.clips["face sad"] = Clip({Step(K::Scale, "Mouth", {0.6f, 0.25f, 1}, 0.2f),
                                Step(K::Move, "BrowR", {0, 0.025f, 0}, 0.2f, true),
                                Step(K::Rotate, "BrowR", {0, 0, 10}, 0.2f, true),
                                Step(K::Move, "BrowL", {0, -0.008f, 0}, 0.2f, true),
                                Step(K::Wait, "", Vector3(0), 1.0f)},
                               "face", 0.25f);
    // Handing the product over he beams, and keeps beaming while the player
    // looks at what the level earned (the complete screen comes 4.25 s later).
    a.clips["face give"] = joy(6.0f);
}

void AddBody(engine::Animator& a) {
    // Joy: both fists pumped up and a hop.
    auto happy = Clip({Step(K::Move, "", {0, 0.1f, 0}, 0.18f, false, engine::Ease::OutQuad),
                       Step(K::Rotate, "ArmL", {30, 0, -25}, 0.18f, true),
                       Step(K::Rotate, "ArmR", {30, 0, 25}, 0.18f, true),
                       Step(K::Rotate, "ElbowL", {55, 0, 0}, 0.18f, true),
                       Step(K::Rotate, "ElbowR", {55, 0, 0}, 0.18f, true),
                       Step(K::Move, "", {0, 0, 0}, 0.18f, false, engine::Ease::InQuad),
                       Step(K::Move, "", {0, 0.06f, 0}, 0.14f, false, engine::Ease::OutQuad),
                       Step(K::Rotate, "ArmL", {20, 0, -18}, 0.14f, true),
                       Step(K::Rotate, "ArmR", {20, 0, 18}, 0.14f, true),
                       Step(K::Move, "", {0, 0, 0}, 0.14f, false, engine::Ease::InQuad)},
                      "", 0.2f);
    happy.alongside = {"face happy"};
    a.clips["happy"] = happy;
    // Waiting: a glance down at the counter, where the money should be, and the
    // right hand's fingers drumming on it.
    auto sad = Clip({Step(K::Rotate, "Head", {14, 12, 0}, 0.3f),
                     Step(K::Rotate, "ElbowR", {-12, 0, 0}, 0.25f, true),
                     Step(K::Rotate, "ArmR", {-6, 0, 0}, 0.25f, true)},
                    "", 0.25f);
    for (int tap = 0; tap < 4; ++tap) {
        sad.steps.push_back(Step(K::Rotate, "HandR", {0, 0, 28}, 0.08f));
        sad.steps.push_back(Step(K::Rotate, "HandR", {0, 0, 0}, 0.08f));
    }
    sad.steps.push_back(Step(K::Wait, "", Vector3(0), 0.25f));
    sad.alongside = {"face sad"};
    a.clips["sad"] = sad;
    // Pulling the money in: both arms reach out over the counter, spread, then
    // sweep in towards him, the elbows bending as they pull; the right hand
    // comes back with the takings. About 2 s, before the hand-over.
    a.clips["drag"] = Clip(
        {Step(K::Rotate, "ArmL", {62, 0, -22}, 0.4f),
         Step(K::Rotate, "ArmR", {62, 0, 22}, 0.4f, true),
         Step(K::Rotate, "ElbowL", {-50, 0, -10}, 0.4f, true),
         Step(K::Rotate, "ElbowR", {-50, 0, 10}, 0.4f, true),
         Step(K::Rotate, "", {-8, 0, 0}, 0.4f, true), Step(K::Rotate, "ArmL", {58, 0, 12}, 0.6f),
         Step(K::Rotate, "ArmR", {58, 0, -12}, 0.6f, true),
         Step(K::Rotate, "ElbowL", {-40, 0, 0}, 0.6f, true),
         Step(K::Rotate, "ElbowR", {-40, 0, 0}, 0.6f, true),
         Step(K::Rotate, "ArmL", {25, 0, 6}, 0.6f),
         Step(K::Rotate, "ArmR", {25, 0, -6}, 0.6f, true),
         Step(K::Rotate, "ElbowL", {20, 0, 0}, 0.6f, true),
         Step(K::Rotate, "ElbowR", {20, 0, 0}, 0.6f, true),
         Step(K::Rotate, "", {0, 0, 0}, 0.6f, true),
         Step(K::Scale, "Cash", Vector3(1 / Hidden), 0.3f, true, engine::Ease::OutBack),
         Step(K::Wait, "", Vector3(0), 0.3f)},
        "", 0.25f);
    // Handing the product over: a lean forward with both arms out.
    auto give = Clip(
        {Step(K::Rotate, "", {-10, 0, 0}, 0.4f), Step(K::Rotate, "ArmL", {50, 0, 8}, 0.4f, true),
         Step(K::Rotate, "ArmR", {50, 0, -8}, 0.4f, true),
         Step(K::Rotate, "ElbowL", {-35, 0, 0}, 0.4f, true),
         Step(K::Rotate, "ElbowR", {-35, 0, 0}, 0.4f, true), Step(K::Wait, "", Vector3(0), 0.5f)},
        "", 0.3f);
    give.alongside = {"face give"};
    a.clips["give"] = give;
}

engine::Object* Part(engine::Scene& scene, engine::Transform& joint, const char* name,
                     std::shared_ptr<const MeshData> mesh, bool casts = true) {
    // The mesh hangs from its joint on an object of its own, so that clips turn
    // the joint and leave the mesh's own placement alone.
    engine::Object* o = scene.CreateObject(name, &joint);
    auto* r =
        o->AddComponent<engine::MeshRenderer>(std::move(mesh), engine::Material(Color::White()));
    r->castShadows = casts;
    return o;
}

} // namespace

float ContrastRatio(Color a, Color b) {
    auto linear = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    auto luminance = [&](Color c) {
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

CashierOutfit OutfitFor(const EnvironmentContent& look) {
    // Opposite the wall's hue: a light shirt of a hue near that, and a strong
    // apron of it. A hue apart is not enough on a pale wall, so each is made
    // darker, step by step, until it stands apart by lightness too: the shirt
    // from the wall, the apron from the shirt.
    const float hue = HueOf(look.wall) + 180;
    float v = 0.97f;
    Color shirt = FromHsv(hue + 25, 0.3f, v);
    while (ContrastRatio(shirt, look.wall) < ShirtOnWall && v > 0.3f) {
        v -= 0.02f;
        shirt = FromHsv(hue + 25, 0.3f + (0.97f - v) * 0.5f, v); // richer as it darkens
    }
    v = 0.72f;
    Color apron = FromHsv(hue, 0.62f, v);
    while (ContrastRatio(apron, shirt) < ApronOnShirt && v > 0.15f)
        apron = FromHsv(hue, 0.62f, v -= 0.02f);
    return {shirt, apron};
}

void MakeCashierFigure(const CashierOutfit& outfit) {
    MeshesFor(outfit);
}

const std::vector<const char*>& CashierClipNames() {
    static const std::vector<const char*> names{"idle", "happy", "sad", "drag", "give", "cheer"};
    return names;
}

Cashier* BuildCashierFigure(engine::Scene& scene, engine::Object& environment,
                            const CashierOutfit& outfit) {
    const FigureMeshes& m = *MeshesFor(outfit);
    engine::Object* cashier = scene.CreateObject("Cashier", &environment.transform());
    cashier->transform().SetLocalPosition({0, 0, 1.25f});
    const auto joints = engine::BuildSkeleton(scene, cashier->transform(), Rig());
    auto joint = [&](const char* name) -> engine::Transform& {
        return *engine::FindJoint(cashier->transform(), name);
    };
    (void)joints;
    Part(scene, joint("Torso"), "TorsoMesh", m.torso);
    // The head's mesh is on its joint: what measures the head finds it there.
    joint("Head").gameObject().AddComponent<engine::MeshRenderer>(m.skull,
                                                                  engine::Material(Color::White()));
    for (const char* eye : {"EyeL", "EyeR"})
        Part(scene, joint(eye), "EyeMesh", m.eye, false);
    for (const char* pupil : {"PupilL", "PupilR"})
        Part(scene, joint(pupil), "PupilMesh", m.pupil, false);
    for (const char* brow : {"BrowL", "BrowR"})
        Part(scene, joint(brow), "BrowMesh", m.brow, false);
    for (const char* cheek : {"CheekL", "CheekR"})
        Part(scene, joint(cheek), "CheekMesh", m.cheek, false);
    Part(scene, joint("Mouth"), "MouthMesh", m.mouth, false);
    Part(scene, joint("MouthOpen"), "MouthOpenMesh", m.mouthOpen, false);
    joint("MouthOpen").SetLocalScale(Vector3(Hidden));
    for (const char* side : {"L", "R"}) {
        Part(scene, joint(("Arm" + std::string(side)).c_str()), "UpperArmMesh", m.upperArm);
        Part(scene, joint(("Elbow" + std::string(side)).c_str()), "ForearmMesh", m.forearm);
        Part(scene, joint(("Hand" + std::string(side)).c_str()), "HandMesh", m.hand);
    }
    // Hidden by a tiny scale until the "drag" clip fills the hand.
    Part(scene, joint("Cash"), "CashMesh", m.cash, false);
    joint("Cash").SetLocalScale(Vector3(Hidden));

    auto* animator = cashier->AddComponent<engine::Animator>();
    AddIdle(*animator);
    AddFaces(*animator);
    AddBody(*animator);
    auto* gaze = cashier->AddComponent<engine::Gaze>();
    gaze->pupils = {&joint("PupilL"), &joint("PupilR")};
    gaze->reach = {0.022f, 0.026f};
    cashier->AddComponent<CashierGaze>();
    return cashier->AddComponent<Cashier>();
}

} // namespace scenes
