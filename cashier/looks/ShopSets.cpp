#include "cashier/looks/ShopSets.h"

#include "engine/ui/TextMesh.h"

#include "cashier/looks/LooksCache.h"
#include "cashier/looks/ProductModels.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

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

Color Shade(Color c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), 1};
}

const MeshData& Cube() {
    static const MeshData cube = engine::ProceduralMesh::Box();
    return cube;
}
const MeshData& Ball() {
    static const MeshData ball = engine::ProceduralMesh::Sphere(16, 10);
    return ball;
}
MeshData Cylinder(float r, float h, int segments = 20) {
    return shapes::Lathe({{0, h / 2}, {r, h / 2}, {r, -h / 2}, {0, -h / 2}}, segments);
}

// One set's meshes, by how they are drawn.
struct SetMeshes {
    MeshBuilder plain;   // painted, lit
    MeshBuilder wood;    // painted, with the wood grain
    MeshBuilder glowing; // lamps, window panes, signs: lit from within
    MeshBuilder glass;   // see-through panes
    // Goods on shelves and in crates: a product model and where its copies stand.
    struct Goods {
        std::shared_ptr<const MeshData> mesh;
        std::vector<glm::mat4> at;
    };
    std::vector<Goods> goods;
};

void Box(MeshBuilder& b, Color c, Vector3 centre, Vector3 size, float gloss = 0.15f) {
    b.Add(Cube(), {c, gloss}, Placement(centre, Vector3(0), size));
}

// The parts every shop shares: the counter, the floor and the back wall with its cabinet.
void Room(SetMeshes& m, const EnvironmentContent& look) {
    // The counter: a body, a top with a rounded edge towards the player, a kick plate.
    m.wood.Add(shapes::RoundedBox({CounterWidth - 0.1f, 0.92f, 1.4f}, 0.03f, 2),
               {Shade(look.counter, 0.8f), 0.2f}, Placement({0, 0.47f, 0}));
    m.wood.Add(shapes::RoundedBox({CounterWidth, 0.06f, 1.5f}, 0.025f, 3), {look.counter, 0.35f},
               Placement({0, 0.97f, 0}));
    Box(m.plain, Shade(look.counter, 0.45f), {0, 0.05f, -0.69f},
        {CounterWidth - 0.12f, 0.1f, 0.04f});
    // Panels on the counter's front, as many as its width holds.
    const int panels = int((CounterWidth - 0.1f) / 0.47f) / 2;
    for (int i = -panels; i <= panels; ++i)
        m.wood.Add(shapes::RoundedBox({0.42f, 0.55f, 0.03f}, 0.01f, 1),
                   {Shade(look.counter, 0.9f), 0.25f}, Placement({i * 0.47f, 0.5f, -0.705f}));
    // The floor and the back wall with a skirting board.
    Box(m.plain, look.floor, {0, -0.05f, 1.5f}, {12, 0.1f, 12}, 0.1f);
    Box(m.plain, look.wall, {0, 2.2f, 2.5f}, {10, 4.4f, 0.2f}, 0.05f);
    Box(m.plain, Shade(look.wall, 0.6f), {0, 0.08f, 2.39f}, {10, 0.16f, 0.03f});
    // The cabinet behind the cashier, on which each shop shows its own things;
    // wide enough to reach both edges of a tablet's wider view.
    m.wood.Add(shapes::RoundedBox({4.2f, 0.9f, 0.5f}, 0.02f, 1), {Shade(look.counter, 0.7f), 0.2f},
               Placement({0, 0.45f, 2.15f}));
    m.wood.Add(shapes::RoundedBox({4.3f, 0.05f, 0.56f}, 0.015f, 1),
               {Shade(look.counter, 1.05f), 0.3f}, Placement({0, 0.92f, 2.15f}));
}

void Shelf(SetMeshes& m, Color wood, float x, float width, const std::vector<float>& heights) {
    for (float y : heights) {
        m.wood.Add(shapes::RoundedBox({width, 0.04f, 0.3f}, 0.01f, 1), {wood, 0.25f},
                   Placement({x, y, 2.25f}));
    }
    for (float side : {-0.5f, 0.5f})
        m.wood.Add(Cube(), {Shade(wood, 0.8f), 0.2f},
                   Placement({x + side * width, (heights.front() + heights.back()) * 0.5f, 2.25f},
                             Vector3(0), {0.04f, heights.back() - heights.front() + 0.1f, 0.3f}));
}

// Copies of a product model standing in a row on a shelf.
void Row(SetMeshes& m, const std::string& recipe, nlohmann::json params, Color color, float scale,
         float x0, float x1, float y, float z, int count) {
    SetMeshes::Goods goods;
    goods.mesh = ProductModel(recipe, params, color);
    const auto bounds = goods.mesh->Bounds();
    for (int i = 0; i < count; ++i) {
        const float x = count == 1 ? x0 : x0 + (x1 - x0) * float(i) / float(count - 1);
        goods.at.push_back(Placement({x, y - bounds.min.y * scale, z},
                                     {0, float((i * 37) % 20) - 10, 0}, Vector3(scale)));
    }
    m.goods.push_back(std::move(goods));
}

void CornerShop(SetMeshes& m, const EnvironmentContent& look) {
    const Color wood = Shade(look.counter, 1.1f);
    // Shelves of goods to the left and right of the window; the goods stay
    // inside the picture of the narrowest screen (9:21).
    Shelf(m, wood, -0.72f, 0.54f, {1.45f, 1.95f, 2.45f, 2.95f});
    Shelf(m, wood, 0.72f, 0.54f, {1.45f, 1.95f, 2.45f, 2.95f});
    Row(m, "can", {{"Band", {1, 1, 1}}}, Color(0.85f, 0.15f, 0.15f), 0.6f, -0.9f, -0.54f, 1.47f,
        2.25f, 4);
    Row(m, "bottle", {{"Label", {1.0, 0.6, 0.15}}}, Color(0.98f, 0.75f, 0.2f), 0.55f, -0.9f, -0.54f,
        1.97f, 2.25f, 4);
    Row(m, "carton", {}, Color(0.95f, 0.95f, 0.92f), 0.6f, -0.88f, -0.56f, 2.47f, 2.25f, 3);
    Row(m, "cereal", {}, Color(0.3f, 0.55f, 0.85f), 0.6f, 0.56f, 0.88f, 1.47f, 2.3f, 3);
    Row(m, "fruit", {{"Squash", 0.9}}, Color(0.85f, 0.15f, 0.15f), 0.6f, 0.54f, 0.9f, 1.97f, 2.25f,
        4);
    Row(m, "can", {{"Band", {1, 0.9, 0.3}}}, Color(0.2f, 0.45f, 0.85f), 0.6f, 0.54f, 0.9f, 2.47f,
        2.25f, 4);
    // A window behind the cashier: bright panes in a white frame with a sill.
    m.glowing.Add(Cube(), {Color(0.75f, 0.88f, 1.0f), 0},
                  Placement({0, 2.45f, 2.39f}, Vector3(0), {0.8f, 0.95f, 0.02f}));
    const Color frame{0.97f, 0.97f, 0.95f};
    for (float x : {-0.42f, 0.0f, 0.42f})
        Box(m.plain, frame, {x, 2.45f, 2.37f}, {0.05f, 1.05f, 0.05f}, 0.3f);
    for (float y : {1.95f, 2.45f, 2.95f})
        Box(m.plain, frame, {0, y, 2.37f}, {0.89f, 0.05f, 0.05f}, 0.3f);
    Box(m.plain, frame, {0, 1.92f, 2.33f}, {0.96f, 0.04f, 0.12f}, 0.3f);
    // A sign hung over the window's top, the shop's name on it in two lines (see
    // ShopSign): narrow enough to stand between the top bar's corners, high
    // enough to be out of the paying view, whose top it would cut.
    m.plain.Add(shapes::RoundedBox({0.54f, 0.34f, 0.04f}, 0.04f, 2),
                {Color(0.85f, 0.25f, 0.2f), 0.4f}, Placement({0, 2.9f, 2.31f}));
    for (float x : {-0.18f, 0.18f})
        Box(m.plain, Color(0.3f, 0.2f, 0.12f), {x, 3.13f, 2.31f}, {0.012f, 0.14f, 0.012f});
}

void Market(SetMeshes& m, const EnvironmentContent& look) {
    // A striped awning across the back.
    for (int i = -6; i <= 6; ++i) {
        const Color c = i % 2 ? Color(0.95f, 0.95f, 0.92f) : Color(0.2f, 0.55f, 0.4f);
        m.plain.Add(Cube(), {c, 0.2f},
                    Placement({i * 0.25f, 3.05f, 2.15f}, {-30, 0, 0}, {0.25f, 0.02f, 0.6f}));
        m.plain.Add(shapes::Lathe({{0, 0}, {0.125f, 0}, {0.125f, -0.01f}, {0, -0.01f}}, 12),
                    {c, 0.2f}, Placement({i * 0.25f, 2.93f, 1.9f}, {90, 0, 0}));
    }
    Box(m.plain, Color(0.3f, 0.2f, 0.12f), {0, 3.2f, 2.38f}, {3.4f, 0.06f, 0.06f});
    // Crates of fruit on the cabinet, stacked at both ends.
    const Color crate = Shade(look.counter, 1.2f);
    for (float x : {-0.66f, 0.66f})
        for (int k = 0; k < 2; ++k) {
            const float y = 1.1f + k * 0.3f, cx = x + (k ? (x < 0 ? 0.1f : -0.1f) : 0);
            m.wood.Add(Cube(), {crate, 0.2f},
                       Placement({cx, y, 2.15f}, Vector3(0), {0.5f, 0.26f, 0.36f}));
            for (float dy : {-0.06f, 0.06f})
                m.wood.Add(Cube(), {Shade(crate, 0.7f), 0.2f},
                           Placement({cx, y + dy, 1.965f}, Vector3(0), {0.51f, 0.05f, 0.01f}));
        }
    Row(m, "fruit", {{"Squash", 0.9}}, Color(0.85f, 0.15f, 0.15f), 0.55f, -0.84f, -0.48f, 1.23f,
        2.05f, 4);
    Row(m, "fruit", {{"Leaf", false}}, Color(1.0f, 0.55f, 0.1f), 0.55f, -0.74f, -0.38f, 1.53f, 2.1f,
        3);
    Row(m, "lemon", {}, Color(0.98f, 0.9f, 0.25f), 0.5f, 0.48f, 0.84f, 1.23f, 2.05f, 4);
    Row(m, "fruit", {{"Squash", 0.8}, {"Leaf", true}}, Color(0.5f, 0.8f, 0.25f), 0.55f, 0.38f,
        0.74f, 1.53f, 2.1f, 3);
    // Scales on the cabinet behind the cashier's left.
    m.plain.Add(shapes::RoundedBox({0.26f, 0.08f, 0.2f}, 0.02f, 2),
                {Color(0.85f, 0.2f, 0.2f), 0.5f}, Placement({0.3f, 0.99f, 2.0f}));
    m.plain.Add(Cylinder(0.015f, 0.16f), {Color(0.8f, 0.8f, 0.82f), 0.8f},
                Placement({0.3f, 1.1f, 2.0f}));
    m.plain.Add(shapes::Lathe({{0.14f, 0.02f}, {0.12f, -0.02f}, {0, -0.02f}}, 24),
                {Color(0.85f, 0.86f, 0.9f), 0.9f}, Placement({0.3f, 1.2f, 2.0f}));
    // A chalkboard on the wall, narrow enough to stand between the screen's top corners.
    m.wood.Add(shapes::RoundedBox({0.62f, 0.5f, 0.04f}, 0.02f, 1),
               {Shade(look.counter, 0.8f), 0.2f}, Placement({0, 2.52f, 2.38f}));
    Box(m.plain, Color(0.12f, 0.16f, 0.14f), {0, 2.52f, 2.355f}, {0.54f, 0.42f, 0.01f}, 0.05f);
    // A line of chalk under the hall's name (see ShopSign).
    Box(m.plain, Color(0.9f, 0.9f, 0.85f), {-0.04f, 2.39f, 2.348f}, {0.3f, 0.022f, 0.005f}, 0.05f);
    // Lamps hanging over the counter's back, inside the picture at 9:21.
    for (float x : {-0.55f, 0.55f}) {
        m.plain.Add(Cylinder(0.006f, 0.7f, 6), {Color(0.1f, 0.1f, 0.1f), 0.2f},
                    Placement({x, 3.2f, 1.55f}));
        m.plain.Add(
            shapes::Lathe({{0.03f, 0.06f}, {0.14f, -0.07f}, {0.135f, -0.07f}, {0.025f, 0.06f}}, 24,
                          20),
            {Color(0.15f, 0.35f, 0.3f), 0.6f}, Placement({x, 2.79f, 1.55f}));
        m.glowing.Add(Ball(), {Color(1, 0.92f, 0.7f), 0},
                      Placement({x, 2.72f, 1.55f}, Vector3(0), Vector3(0.08f)));
    }
}

void Boutique(SetMeshes& m, const EnvironmentContent& look) {
    const Color gold{0.95f, 0.75f, 0.3f};
    // Dark panels with gold trim along the back wall.
    for (int i = -3; i <= 3; ++i) {
        Box(m.plain, Shade(look.wall, 0.8f), {i * 0.6f, 2.3f, 2.37f}, {0.5f, 1.9f, 0.03f}, 0.4f);
        Box(m.plain, gold, {i * 0.6f + 0.3f, 2.3f, 2.36f}, {0.025f, 2.0f, 0.03f}, 0.9f);
    }
    Box(m.plain, gold, {0, 3.3f, 2.36f}, {5, 0.04f, 0.04f}, 0.9f);
    Box(m.plain, gold, {0, 1.3f, 2.36f}, {5, 0.04f, 0.04f}, 0.9f);
    // Glass cases on the cabinet with treasures inside, lit from below.
    for (float x : {-0.64f, 0.64f}) {
        m.glowing.Add(Cube(), {Color(0.95f, 0.85f, 0.6f), 0},
                      Placement({x, 0.96f, 2.1f}, Vector3(0), {0.46f, 0.02f, 0.3f}));
        m.glass.Add(Cube(), {Color(0.8f, 0.9f, 1.0f), 1.0f},
                    Placement({x, 1.2f, 1.95f}, Vector3(0), {0.5f, 0.46f, 0.01f}));
        for (float dx : {-0.25f, 0.25f})
            Box(m.plain, gold, {x + dx, 1.2f, 2.1f}, {0.02f, 0.48f, 0.32f}, 0.9f);
        Box(m.plain, gold, {x, 1.44f, 2.1f}, {0.52f, 0.02f, 0.32f}, 0.9f);
    }
    Row(m, "perfume", {}, Color(0.8f, 0.6f, 0.9f), 0.6f, -0.76f, -0.52f, 0.97f, 2.1f, 2);
    Row(m, "diamond", {}, Color(0.8f, 0.95f, 1.0f), 0.4f, 0.54f, 0.74f, 0.97f, 2.1f, 2);
    // Shelves high on the wall with vases.
    Shelf(m, Shade(look.counter, 1.2f), -0.78f, 0.4f, {2.5f, 2.95f});
    Shelf(m, Shade(look.counter, 1.2f), 0.78f, 0.4f, {2.5f, 2.95f});
    Row(m, "vase", {}, Color(0.3f, 0.5f, 0.75f), 0.6f, -0.88f, -0.68f, 2.52f, 2.25f, 2);
    Row(m, "vase", {{"Band", {0.9, 0.9, 0.9}}}, Color(0.75f, 0.3f, 0.35f), 0.6f, 0.68f, 0.88f,
        2.52f, 2.25f, 2);
    Row(m, "crown", {}, Color(0.98f, 0.8f, 0.2f), 0.5f, -0.78f, -0.78f, 2.97f, 2.25f, 1);
    Row(m, "statue", {}, Color(0.85f, 0.85f, 0.8f), 0.55f, 0.78f, 0.78f, 2.97f, 2.25f, 1);
    // A glowing sign above the cashier: a neon frame round the shop's name, on
    // a dark plate, narrow enough to stand between the screen's top corners.
    const Color neon{1.0f, 0.45f, 0.8f};
    Box(m.plain, Color(0.08f, 0.05f, 0.1f), {0, 2.85f, 2.35f}, {0.64f, 0.4f, 0.01f}, 0.3f);
    for (float y : {2.65f, 3.05f})
        m.glowing.Add(shapes::RoundedBox({0.66f, 0.035f, 0.03f}, 0.015f, 2), {neon, 0},
                      Placement({0, y, 2.34f}));
    for (float x : {-0.33f, 0.33f})
        m.glowing.Add(shapes::RoundedBox({0.035f, 0.43f, 0.03f}, 0.015f, 2), {neon, 0},
                      Placement({x, 2.85f, 2.34f}));
    // The boutique's name glows inside the frame (see ShopSign).
    for (float x : {-0.5f, 0.5f}) {
        m.plain.Add(Cylinder(0.005f, 0.8f, 6), {gold, 0.8f}, Placement({x * 1.3f, 3.25f, 1.5f}));
        m.plain.Add(shapes::Lathe({{0, 0.1f},
                                   {0.06f, 0.08f},
                                   {0.09f, -0.06f},
                                   {0.085f, -0.06f},
                                   {0.055f, 0.07f},
                                   {0, 0.085f}},
                                  20, 30),
                    {gold, 0.9f}, Placement({x * 1.3f, 2.77f, 1.5f}));
        m.glowing.Add(Ball(), {Color(1, 0.8f, 0.55f), 0},
                      Placement({x * 1.3f, 2.71f, 1.5f}, Vector3(0), Vector3(0.08f)));
    }
}

struct BuiltSet {
    std::shared_ptr<const MeshData> plain, wood, glowing, glass;
    std::vector<SetMeshes::Goods> goods;
};

std::shared_ptr<const BuiltSet> SetFor(const EnvironmentContent& look) {
    return CachedLook<BuiltSet>("shop " + look.name + "/" + look.layout, [&look] {
        SetMeshes m;
        Room(m, look);
        if (look.layout == "market")
            Market(m, look);
        else if (look.layout == "boutique")
            Boutique(m, look);
        else
            CornerShop(m, look);
        return std::make_shared<const BuiltSet>(
            BuiltSet{std::make_shared<const MeshData>(m.plain.Take()),
                     std::make_shared<const MeshData>(m.wood.Take()),
                     std::make_shared<const MeshData>(m.glowing.Take()),
                     std::make_shared<const MeshData>(m.glass.Take()), std::move(m.goods)});
    });
}

engine::MeshRenderer* Part(engine::Scene& scene, engine::Object& parent, const std::string& name,
                           std::shared_ptr<const MeshData> mesh, engine::Material material,
                           bool casts) {
    engine::Object* o = scene.CreateObject(name, &parent.transform());
    auto* r = o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    r->castShadows = casts;
    return r;
}

// The till: a drawer, a sloped keyboard, a roll of receipt paper and a display
// on a post turned to the customer. Its body and its lit display are two meshes.
struct BuiltTill {
    std::shared_ptr<const MeshData> body, display;
};

Color TillColor(const EnvironmentContent& look) {
    if (look.layout == "market") return {0.2f, 0.5f, 0.38f};
    if (look.layout == "boutique") return {0.1f, 0.09f, 0.11f};
    return {0.78f, 0.2f, 0.16f};
}

std::shared_ptr<const BuiltTill> TillFor(const EnvironmentContent& look) {
    return CachedLook<BuiltTill>("till " + look.layout, [&look] {
        const Color shell = TillColor(look);
        const Color trim =
            look.layout == "boutique" ? Color(0.95f, 0.75f, 0.3f) : Color(0.82f, 0.84f, 0.88f);
        const Color keys{0.92f, 0.92f, 0.9f};
        MeshBuilder body, display;
        // The cash drawer, its front seam and handle towards the customer.
        body.Add(shapes::RoundedBox({0.36f, 0.09f, 0.3f}, 0.015f, 2), {Shade(shell, 0.8f), 0.4f},
                 Placement({0, 0.045f, 0}));
        Box(body, Shade(shell, 0.45f), {0, 0.045f, -0.151f}, {0.33f, 0.006f, 0.004f});
        body.Add(shapes::RoundedBox({0.1f, 0.018f, 0.012f}, 0.006f, 1), {trim, 0.8f},
                 Placement({0, 0.03f, -0.155f}));
        // The keyboard: a wedge rising to the back, seen from its side and extruded across.
        body.Add(
            shapes::Extrusion(
                {{-0.14f, 0.09f}, {0.13f, 0.09f}, {0.13f, 0.2f}, {0.05f, 0.2f}, {-0.14f, 0.12f}},
                0.34f),
            {shell, 0.5f}, Placement(Vector3(0), {0, -90, 0}));
        // Keys on the slope, the last column coloured.
        const float slope = -std::atan2(0.08f, 0.19f) * 180 / 3.14159265f;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                const Color key = col < 3    ? keys
                                  : row == 0 ? Color(0.3f, 0.8f, 0.35f)
                                  : row == 1 ? Color(0.95f, 0.75f, 0.2f)
                                             : Color(0.9f, 0.25f, 0.2f);
                const float t = (row + 0.5f) / 3.0f;
                body.Add(shapes::RoundedBox({0.05f, 0.02f, 0.04f}, 0.006f, 1), {key, 0.4f},
                         Placement({-0.11f + col * 0.065f, 0.125f + t * 0.065f, -0.12f + t * 0.16f},
                                   {slope, 0, 0}));
            }
        // The roll of receipt paper and its slot at the back.
        body.Add(Cylinder(0.03f, 0.08f, 14), {Color(0.97f, 0.97f, 0.95f), 0.1f},
                 Placement({0.1f, 0.225f, 0.1f}, {0, 0, 90}));
        // The display on its post, turned to the customer.
        body.Add(Cylinder(0.015f, 0.12f, 10), {trim, 0.8f}, Placement({-0.06f, 0.26f, 0.08f}));
        const glm::mat4 head = Placement({-0.06f, 0.35f, 0.08f}, {-10, 0, 0});
        body.Add(shapes::RoundedBox({0.2f, 0.09f, 0.04f}, 0.012f, 2), {Shade(shell, 0.6f), 0.5f},
                 head);
        display.Add(Cube(), {Color(0.45f, 1.0f, 0.6f), 0},
                    head * Placement({0, 0, -0.021f}, Vector3(0), {0.17f, 0.06f, 0.004f}));
        return std::make_shared<const BuiltTill>(
            BuiltTill{std::make_shared<const MeshData>(body.Take()),
                      std::make_shared<const MeshData>(display.Take())});
    });
}

} // namespace

void MakeShopSet(const EnvironmentContent& look) {
    SetFor(look);
    TillFor(look);
}

// Where each shop writes its name: on the corner shop's red sign, at the top of
// the market's chalkboard, inside the boutique's neon frame; in a colour that
// belongs to the sign, one word a line (two lines), large enough to read on the
// narrowest phone and small enough for the longest word to fit.
struct SignSpot {
    Vector3 at; // the middle between the lines
    float characterSize;
    Color ink;
};

SignSpot ShopSign(const EnvironmentContent& look) {
    if (look.layout == "market") return {{0, 2.61f, 2.345f}, 0.024f, {0.95f, 0.95f, 0.9f}};
    if (look.layout == "boutique") return {{0, 2.85f, 2.33f}, 0.022f, {1.0f, 0.85f, 0.45f}};
    return {{0, 2.9f, 2.285f}, 0.024f, {1.0f, 0.93f, 0.7f}};
}

// The name split at its first space, if it has one.
std::vector<std::string> SignLines(const std::string& name) {
    const size_t space = name.find(' ');
    if (space == std::string::npos) return {name};
    return {name.substr(0, space), name.substr(space + 1)};
}

void WriteShopName(engine::Scene& scene, engine::Object& set, const EnvironmentContent& look) {
    const SignSpot sign = ShopSign(look);
    const std::vector<std::string> lines = SignLines(look.name);
    // A line apart: the height of the letters and a little more.
    const float step = sign.characterSize * 48 / 10 * 1.05f;
    for (size_t i = 0; i < lines.size(); ++i) {
        engine::Object* o = scene.CreateObject("ShopName", &set.transform());
        const float offset = (float(lines.size() - 1) * 0.5f - float(i)) * step;
        o->transform().SetLocalPosition(sign.at + Vector3(0, offset, 0));
        auto* name = o->AddComponent<engine::TextMesh>();
        name->text = lines[i];
        name->fontSize = 48;
        name->characterSize = sign.characterSize;
        name->fontStyle = engine::FontStyle::Bold;
        name->color = sign.ink;
    }
}

void BuildShopSet(engine::Scene& scene, engine::Object& environment,
                  const EnvironmentContent& look) {
    const BuiltSet& set = *SetFor(look);
    engine::Object* root = scene.CreateObject("Set", &environment.transform());
    // The room is outside the shadows' reach; only what stands on the counter casts.
    Part(scene, *root, "Room", set.plain, engine::Material(Color::White()), false);
    engine::Material wood(Color::White());
    wood.texture = "wood";
    Part(scene, *root, "Woodwork", set.wood, wood, false);
    engine::Material glow(Color::White(), false);
    Part(scene, *root, "Lights", set.glowing, glow, false);
    if (!set.glass->positions.empty())
        Part(scene, *root, "Glass", set.glass, engine::Material(Color(1, 1, 1, 0.28f)), false);
    WriteShopName(scene, *root, look);
    for (const auto& goods : set.goods)
        for (const glm::mat4& at : goods.at) {
            engine::Object* o = scene.CreateObject("Goods", &root->transform());
            o->transform().SetLocalPosition(Vector3(at[3]));
            const Vector3 scale(glm::length(Vector3(at[0])), glm::length(Vector3(at[1])),
                                glm::length(Vector3(at[2])));
            o->transform().SetLocalScale(scale);
            o->transform().SetLocalRotation(glm::quat_cast(glm::mat3(
                Vector3(at[0]) / scale.x, Vector3(at[1]) / scale.y, Vector3(at[2]) / scale.z)));
            o->AddComponent<engine::MeshRenderer>(goods.mesh, engine::Material(Color::White()))
                ->castShadows = false;
        }
}

engine::Object* BuildTill(engine::Scene& scene, engine::Object& environment,
                          const EnvironmentContent& look) {
    const BuiltTill& till = *TillFor(look);
    engine::Object* o = scene.CreateObject("Register", &environment.transform());
    // On the back counter left of the paying hand, turned a little towards the
    // middle: in view on the narrowest phone, and beside the hand on a tablet.
    o->transform().SetLocalPosition({-0.58f, 1.0f, 1.0f});
    o->transform().SetLocalScale(engine::Vector3(0.85f));
    o->transform().SetLocalEulerAngles({0, 20, 0});
    o->AddComponent<engine::MeshRenderer>(till.body, engine::Material(Color::White()));
    Part(scene, *o, "Display", till.display, engine::Material(Color::White(), false), false);
    return o;
}

} // namespace scenes
