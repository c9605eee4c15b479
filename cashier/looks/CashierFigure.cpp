/*
 * Builds the person behind the counter out of simple solids and gives the figure its animations. A
 * shirt colour goes through a cache to one set of meshes, with all colours painted into the meshes
 * themselves; the scene objects then share those meshes under plain white materials. Each moving
 * part is modelled around its own pivot, so that the clips can turn or scale it in place. The
 * clips find the parts by name path, which ties the object names to the clip steps. The meshes can
 * be made ahead of time, before a scene asks for the figure.
 */
#include "cashier/looks/CashierFigure.h"

#include "cashier/gameplay/Cashier.h"
#include "cashier/looks/LooksCache.h"
#include "cashier/looks/MoneyLooks.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

using engine::Color;
using engine::MeshBuilder;
using engine::MeshData;
using engine::Placement;
using engine::Vector2;
using engine::Vector3;
namespace shapes = engine::shapes;

namespace scenes {
namespace {

// Fixed for every figure; only the shirt colour, and the collar shade derived from it, varies.
constexpr Color Skin{0.96f, 0.78f, 0.64f, 1};
constexpr Color Hair{0.32f, 0.2f, 0.12f, 1};
constexpr Color Apron{0.96f, 0.95f, 0.9f, 1};
constexpr Color Lips{0.6f, 0.16f, 0.18f, 1};

// Built on first use and then shared; callers stretch it by the placement's scale into heads,
// eyes, ears and shoulders.
const MeshData& Ball() {
    static const MeshData ball = engine::ProceduralMesh::Sphere(20, 14);
    return ball;
}
// The profile starts and ends on the axis (radius 0), which closes both ends. Like the other
// profiles here it runs from top to bottom.
MeshData Cylinder(float r, float top, float bottom, int segments = 16) {
    return shapes::Lathe({{0, top}, {r, top}, {r, bottom}, {0, bottom}}, segments);
}

// One set per shirt colour. The meshes are const because several renderers may hold the same one;
// both arms and both brows do.
struct FigureMeshes {
    std::shared_ptr<const MeshData> body, head, arm, brow, mouth, cash;
};

// The body is modelled in the figure's own coordinates, heights included, while the other parts
// are modelled around the origin and put in place by BuildCashierFigure.
FigureMeshes Make(Color shirt) {
    FigureMeshes f;
    {
        // Torso from the neck down to below the counter, flattened front to back,
        // with shoulders that round over into the arms.
        MeshBuilder b;
        // The 0.72 depth scale decides where the apron must sit: at height 1.0 the radius 0.235
        // becomes 0.169 towards the front, so the skirt's centre at z -0.175 lies just outside the
        // shirt. Widening the torso means moving the apron too.
        b.Add(shapes::Lathe({{0, 1.75f},
                             {0.08f, 1.75f},
                             {0.13f, 1.73f},
                             {0.2f, 1.70f},
                             {0.25f, 1.66f},
                             {0.275f, 1.6f},
                             {0.28f, 1.52f},
                             {0.265f, 1.3f},
                             {0.235f, 1.0f},
                             {0.225f, 0.6f},
                             {0, 0.6f}},
                            28, 35),
              {shirt, 0.15f}, Placement({0, 0, 0}, Vector3(0), {1, 1, 0.72f}));
        // A neck in proportion to the head: short and sturdy.
        b.Add(Cylinder(0.085f, 1.86f, 1.7f), {Skin, 0.2f});
        // The apron: a skirt and a bib over the chest.
        b.Add(shapes::RoundedBox({0.38f, 0.5f, 0.03f}, 0.03f, 2), {Apron, 0.1f},
              Placement({0, 1.06f, -0.175f}));
        b.Add(shapes::RoundedBox({0.26f, 0.26f, 0.025f}, 0.025f, 2), {Apron, 0.1f},
              Placement({0, 1.42f, -0.185f}, {-4, 0, 0}));
        // Set 0.02 further forward than the skirt, so that it shows on top of it.
        b.Add(shapes::RoundedBox({0.16f, 0.1f, 0.02f}, 0.015f, 1),
              {Color(0.85f, 0.85f, 0.8f), 0.1f}, Placement({0, 1.0f, -0.195f}));
        b.Add(shapes::RoundedBox({0.085f, 0.035f, 0.01f}, 0.006f, 1),
              {Color(1.0f, 0.8f, 0.3f), 0.9f}, Placement({0.07f, 1.45f, -0.2f}));
        // The collar, a shade darker than the shirt.
        b.Add(shapes::Lathe({{0.09f, 1.76f}, {0.13f, 1.71f}, {0.12f, 1.69f}, {0.085f, 1.73f}}, 20,
                            30),
              {Color(shirt.r * 0.75f, shirt.g * 0.75f, shirt.b * 0.75f), 0.15f});
        f.body = std::make_shared<const MeshData>(b.Take());
    }
    {
        // The head, centred on its pivot, its face towards -z.
        MeshBuilder b;
        b.Add(Ball(), {Skin, 0.15f}, Placement({0, 0, 0}, Vector3(0), {0.4f, 0.44f, 0.4f}));
        // Larger than the skull across and in depth but moved up and back, so it covers the crown
        // and leaves the face bare: it is 0.035 further back and only 0.02 deeper in scale, so the
        // skull still leads at the front.
        b.Add(Ball(), {Hair, 0.25f},
              Placement({0, 0.07f, 0.035f}, Vector3(0), {0.43f, 0.37f, 0.42f}));
        b.Add(Ball(), {Hair, 0.25f},
              Placement({0.04f, 0.15f, -0.12f}, {0, 0, -12}, {0.3f, 0.1f, 0.16f}));
        // The side, -1 or 1, mirrors the sideways offsets; height and depth are the same for both.
        for (float x : {-1.0f, 1.0f}) {
            b.Add(Ball(), {Skin, 0.15f},
                  Placement({x * 0.2f, -0.01f, 0.01f}, Vector3(0), {0.05f, 0.085f, 0.05f}));
            // Eyes: white, a dark iris, and a highlight that keeps them alive.
            b.Add(Ball(), {Color(0.98f, 0.98f, 0.98f), 0.6f},
                  Placement({x * 0.075f, 0.02f, -0.172f}, Vector3(0), {0.065f, 0.075f, 0.03f}));
            // Each layer of the eye lies nearer the viewer than the last, z -0.172, -0.186, then
            // -0.194; otherwise the white would swallow the iris and the iris the highlight.
            b.Add(Ball(), {Color(0.12f, 0.08f, 0.06f), 0.9f},
                  Placement({x * 0.072f, 0.015f, -0.186f}, Vector3(0), {0.036f, 0.044f, 0.016f}));
            // The extra 0.01 is not multiplied by the side, so both highlights shift the same way,
            // to x 0.082 and -0.062, as if lit by one lamp.
            b.Add(Ball(), {Color(1, 1, 1), 0.2f},
                  Placement({x * 0.072f + 0.01f, 0.028f, -0.194f}, Vector3(0), Vector3(0.011f)));
            b.Add(Ball(), {Color(0.98f, 0.58f, 0.55f), 0.05f},
                  Placement({x * 0.12f, -0.06f, -0.155f}, Vector3(0), {0.05f, 0.03f, 0.02f}));
        }
        b.Add(Ball(), {Color(0.93f, 0.7f, 0.57f), 0.2f},
              Placement({0, -0.035f, -0.2f}, Vector3(0), {0.04f, 0.05f, 0.045f}));
        f.head = std::make_shared<const MeshData>(b.Take());
    }
    {
        // An arm hanging from its shoulder: a rounded shoulder, the sleeve, the
        // forearm and a hand: a palm with the fingers together and a thumb, which
        // reads as a hand from across the counter.
        MeshBuilder b;
        // The origin is the shoulder joint and everything hangs below it, so turning the object
        // swings the whole arm. Nothing is offset sideways, which lets the left and right arm
        // share this mesh without mirroring.
        b.Add(Ball(), {shirt, 0.15f}, Placement({0, -0.02f, 0}, Vector3(0), Vector3(0.16f)));
        b.Add(shapes::Lathe(
                  {{0, 0.0f}, {0.075f, -0.02f}, {0.068f, -0.3f}, {0.06f, -0.33f}, {0, -0.33f}}, 16,
                  40),
              {shirt, 0.15f});
        // Starts at -0.29, inside the sleeve that ends at -0.33, so no gap opens at the cuff.
        b.Add(shapes::Lathe({{0, -0.29f}, {0.046f, -0.29f}, {0.04f, -0.54f}, {0, -0.54f}}, 14),
              {Skin, 0.15f});
        b.Add(shapes::RoundedBox({0.05f, 0.1f, 0.095f}, 0.024f, 2), {Skin, 0.15f},
              Placement({0, -0.6f, 0}));
        b.Add(shapes::RoundedBox({0.042f, 0.07f, 0.085f}, 0.02f, 2), {Skin, 0.15f},
              Placement({0, -0.675f, 0.004f}, {8, 0, 0}));
        b.Add(shapes::RoundedBox({0.026f, 0.06f, 0.026f}, 0.012f, 2), {Skin, 0.15f},
              Placement({0.0f, -0.6f, -0.055f}, {-25, 0, 0}));
        f.arm = std::make_shared<const MeshData>(b.Take());
    }
    {
        MeshBuilder b;
        b.Add(shapes::RoundedBox({0.065f, 0.014f, 0.014f}, 0.006f, 1), {Hair, 0.2f});
        f.brow = std::make_shared<const MeshData>(b.Take());
    }
    {
        // A smile: a crescent, which turned upside down reads as a frown.
        std::vector<Vector2> crescent;
        // The outer edge, from 216 to 324 degrees: the bottom of an ellipse, running from the left
        // corner (x -0.044) through the lowest point (y -0.04) to the right corner.
        for (int i = 0; i <= 10; ++i) {
            const float a = 3.14159265f * (1.2f + 0.6f * i / 10);
            crescent.push_back({0.055f * std::cos(a), 0.04f * std::sin(a)});
        }
        // The inner edge is walked backwards, right to left, so that the 22 points form one closed
        // outline that does not cross itself.
        for (int i = 10; i >= 0; --i) {
            const float a = 3.14159265f * (1.2f + 0.6f * i / 10);
            crescent.push_back({0.045f * std::cos(a), 0.012f + 0.018f * std::sin(a)});
        }
        // Centred on its pivot, so that it turns over in place.
        float lo = 1, hi = -1;
        for (const Vector2& p : crescent) {
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
        }
        // Here lo is -0.04 and hi about 0.0014, so all points rise by about 0.0193 and the mouth
        // spans roughly 0.0207 either way. Scaling it in a clip then opens it evenly up and down.
        for (Vector2& p : crescent)
            p.y -= 0.5f * (lo + hi);
        MeshBuilder b;
        b.Add(shapes::Extrusion(crescent, 0.012f), {Lips, 0.3f});
        f.mouth = std::make_shared<const MeshData>(b.Take());
    }
    {
        // The takings: a few notes and coins, held in the right hand.
        MeshBuilder b;
        b.Add(*NoteMesh(), {Color(0.4f, 0.72f, 0.42f), 0.1f},
              Placement({0, 0, 0}, {0, 10, 0}, {0.16f, 0.012f, 0.08f}));
        // Raised by 0.012, the same figure as the note's thickness scale, and turned the other
        // way, so the two notes lie stacked and slightly fanned; the coins go above both at 0.025.
        b.Add(*NoteMesh(), {Color(0.36f, 0.6f, 0.85f), 0.1f},
              Placement({0, 0.012f, 0}, {0, -8, 0}, {0.16f, 0.012f, 0.08f}));
        b.Add(*CoinMesh(), {Color(1.0f, 0.84f, 0.2f), 0.9f},
              Placement({0.03f, 0.025f, 0.01f}, Vector3(0), {0.06f, 0.006f, 0.06f}));
        b.Add(*CoinMesh(), {Color(0.88f, 0.9f, 0.95f), 0.9f},
              Placement({-0.035f, 0.025f, -0.01f}, Vector3(0), {0.05f, 0.006f, 0.05f}));
        f.cash = std::make_shared<const MeshData>(b.Take());
    }
    return f;
}

// The key holds red, green and blue with six decimals, so colours that print alike share one set.
// Alpha is not part of it; CashierShirt always gives 1.
std::shared_ptr<const FigureMeshes> MeshesFor(Color shirt) {
    const std::string key = "cashier " + std::to_string(shirt.r) + "," + std::to_string(shirt.g) +
                            "," + std::to_string(shirt.b);
    return CachedLook<FigureMeshes>(
        key, [shirt] { return std::make_shared<const FigureMeshes>(Make(shirt)); });
}

// The material is white because the colours come with the mesh. Small face parts and the cash pass
// false for `casts`.
engine::Object* Part(engine::Scene& scene, engine::Object& parent, const char* name,
                     std::shared_ptr<const MeshData> mesh, Vector3 position, bool casts = true) {
    engine::Object* o = scene.CreateObject(name, &parent.transform());
    o->transform().SetLocalPosition(position);
    auto* r =
        o->AddComponent<engine::MeshRenderer>(std::move(mesh), engine::Material(Color::White()));
    r->castShadows = casts;
    return o;
}

// A target is a path from the object with the animator: empty for the whole figure, "Head/Mouth"
// for a child of a child. `withPrevious` marks a step that runs alongside the one before it.
engine::ClipStep Step(engine::ClipStep::Kind kind, const char* target, Vector3 value,
                      float duration, bool withPrevious = false) {
    engine::ClipStep s;
    s.kind = kind;
    s.target = target;
    s.value = value;
    s.duration = duration;
    s.withPrevious = withPrevious;
    return s;
}

engine::AnimationClip Clip(std::initializer_list<engine::ClipStep> steps) {
    engine::AnimationClip clip;
    clip.steps = steps;
    return clip;
}

} // namespace

// Takes the wall's hue at 55% brightness, so the figure matches the room yet stands out from it: a
// wall of 0.8 gives a shirt of 0.44.
engine::Color CashierShirt(const EnvironmentContent& look) {
    return {look.wall.r * 0.55f, look.wall.g * 0.55f, look.wall.b * 0.55f, 1};
}

// The result is dropped on purpose: the call is made for the cache, where BuildCashierFigure looks
// up the same shirt colour.
void MakeCashierFigure(Color shirt) {
    MeshesFor(shirt);
}

Cashier* BuildCashierFigure(engine::Scene& scene, engine::Object& environment, Color shirt) {
    using K = engine::ClipStep::Kind;
    // The returned pointer is gone after this line, so the reference relies on the cache holding
    // the set; each Part call below copies its own share of a mesh.
    const FigureMeshes& m = *MeshesFor(shirt);
    engine::Object* cashier = scene.CreateObject("Cashier", &environment.transform());
    cashier->transform().SetLocalPosition({0, 0, 1.25f});
    Part(scene, *cashier, "Body", m.body, Vector3(0));
    engine::Object* head = Part(scene, *cashier, "Head", m.head, {0, 2.0f, 0});
    // Children of the head, so they follow when it turns. The tilt is mirrored, -6 degrees on the
    // left and 6 on the right.
    for (const auto& [name, x] : {std::pair{"BrowL", -0.075f}, std::pair{"BrowR", 0.075f}}) {
        engine::Object* brow = Part(scene, *head, name, m.brow, {x, 0.085f, -0.19f}, false);
        brow->transform().SetLocalEulerAngles({0, 0, x < 0 ? -6.0f : 6.0f});
    }
    Part(scene, *head, "Mouth", m.mouth, {0, -0.105f, -0.185f}, false);
    // The joint at x 0.3 lies just beyond the torso's radius of about 0.28 at this height, and the
    // shoulder ball bridges the two.
    for (const auto& [name, x] : {std::pair{"ArmL", -0.3f}, std::pair{"ArmR", 0.3f}}) {
        engine::Object* arm = Part(scene, *cashier, name, m.arm, {x, 1.56f, 0});
        arm->transform().SetLocalEulerAngles({-35, 0, x < 0 ? -8.0f : 8.0f});
        if (x > 0) {
            // Hidden by a tiny scale until the "drag" clip fills the hand.
            engine::Object* cash = Part(scene, *arm, "Cash", m.cash, {0, -0.66f, -0.05f}, false);
            cash->transform().SetLocalEulerAngles({90, 0, 0});
            // The clip's scale step multiplies the rest scale: 0.001 times 1000 gives full size. A
            // rest scale of 0 could not be multiplied back up, and changing one number requires
            // changing the other.
            cash->transform().SetLocalScale(Vector3(0.001f));
        }
    }

    auto* animator = cashier->AddComponent<engine::Animator>();
    // Joy: a hop with both arms flung up, a wide open grin and raised brows
    // (every step is relative to the rest pose, which the clip returns to).
    animator->clips["happy"] =
        Clip({Step(K::Move, "", {0, 0.12f, 0}, 0.2f),
              Step(K::Rotate, "ArmL", {-110, 0, -20}, 0.2f, true),
              Step(K::Rotate, "ArmR", {-110, 0, 20}, 0.2f, true),
              Step(K::Scale, "Head/Mouth", {1.4f, 2.2f, 1}, 0.2f, true),
              Step(K::Move, "Head/BrowL", {0, 0.025f, 0}, 0.2f, true),
              Step(K::Move, "Head/BrowR", {0, 0.025f, 0}, 0.2f, true),
              Step(K::Move, "", {0, 0, 0}, 0.2f), Step(K::Move, "", {0, 0.07f, 0}, 0.15f),
              Step(K::Move, "", {0, 0, 0}, 0.15f)});
    // Waiting for the player: a glance down at the counter, where the money
    // should be, and the right hand's fingers drumming on it; the smile stays.
    auto sad = Clip({Step(K::Rotate, "Head", {16, 14, 0}, 0.25f),
                     Step(K::Rotate, "ArmR", {-25, 0, 0}, 0.2f, true)});
    // Each tap goes 7 degrees further and back in 0.16 seconds, so the four take 0.64. They start
    // from -25, the angle where the opening step leaves the arm.
    for (int tap = 0; tap < 4; ++tap) {
        sad.steps.push_back(Step(K::Rotate, "ArmR", {-32, 0, 0}, 0.08f));
        sad.steps.push_back(Step(K::Rotate, "ArmR", {-25, 0, 0}, 0.08f));
    }
    sad.steps.push_back(Step(K::Wait, "", Vector3(0), 0.2f));
    animator->clips["sad"] = sad;
    // Reach for 0.5 seconds, pull for 1.0, hold for 0.6: 2.1 in all, within the 2.25 that the
    // spawner waits between the cashier's DragMoney and GiveProduct. The cash and the wider smile
    // appear as the pull begins.
    animator->clips["drag"] = Clip({Step(K::Rotate, "ArmL", {-55, 0, 0}, 0.5f),
                                    Step(K::Rotate, "ArmR", {-55, 0, 0}, 0.5f, true),
                                    Step(K::Rotate, "ArmL", {20, 0, 0}, 1.0f),
                                    Step(K::Rotate, "ArmR", {20, 0, 0}, 1.0f, true),
                                    Step(K::Scale, "ArmR/Cash", Vector3(1000), 0.4f, true),
                                    Step(K::Scale, "Head/Mouth", {1.2f, 1.5f, 1}, 0.4f, true),
                                    Step(K::Wait, "", Vector3(0), 0.6f)});
    // The whole figure leans while both arms move, all in 0.4 seconds, and the pose is then held
    // for 0.5.
    animator->clips["give"] = Clip({Step(K::Rotate, "", {12, 0, 0}, 0.4f),
                                    Step(K::Rotate, "ArmL", {-60, 0, 0}, 0.4f, true),
                                    Step(K::Rotate, "ArmR", {-60, 0, 0}, 0.4f, true),
                                    Step(K::Scale, "Head/Mouth", {1.3f, 1.9f, 1}, 0.4f, true),
                                    Step(K::Wait, "", Vector3(0), 0.5f)});
    // Added last, when the parts, the animator and its four clips are all in place for it to find.
    return cashier->AddComponent<Cashier>();
}

} // namespace scenes
