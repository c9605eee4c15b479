#include "cashier/looks/CounterProps.h"

#include "cashier/looks/LooksCache.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

using engine::Color;
using engine::MeshBuilder;
using engine::MeshData;
using engine::Placement;
using engine::Vector3;
namespace shapes = engine::shapes;

namespace scenes {
namespace {

struct BuiltReader {
    std::shared_ptr<const MeshData> body, screen;
};

// Light grey with a dark face, so that it stands out on every shop's wood;
// drawn a little larger than life, like the till, to read at phone size.
std::shared_ptr<const BuiltReader> Reader() {
    return CachedLook<BuiltReader>("card reader", [] {
        const Color shell{0.86f, 0.87f, 0.9f}, face{0.16f, 0.17f, 0.2f};
        MeshBuilder body, screen;
        // A round foot and a short neck.
        body.Add(shapes::Lathe({{0, 0.014f}, {0.055f, 0.014f}, {0.06f, 0}, {0, 0}}, 24),
                 {shell, 0.4f});
        body.Add(shapes::RoundedBox({0.04f, 0.05f, 0.03f}, 0.01f, 2), {shell, 0.4f},
                 Placement({0, 0.035f, 0.01f}));
        // The reader, leaning back towards the cashier so that its face looks up at
        // the customer: a rounded slab with a dark face, a screen and a keypad.
        const glm::mat4 slab = Placement({0, 0.11f, 0.015f}, {-25, 0, 0});
        body.Add(shapes::RoundedBox({0.1f, 0.16f, 0.03f}, 0.012f, 2), {shell, 0.45f}, slab);
        body.Add(shapes::RoundedBox({0.086f, 0.145f, 0.004f}, 0.008f, 1), {face, 0.6f},
                 slab * Placement({0, 0, -0.015f}));
        screen.Add(shapes::RoundedBox({0.066f, 0.042f, 0.003f}, 0.004f, 1),
                   {Color(0.45f, 0.85f, 1.0f), 0}, slab * Placement({0, 0.04f, -0.018f}));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const Color key =
                    row == 2 && col == 2 ? Color(0.35f, 0.85f, 0.4f) : Color(0.8f, 0.82f, 0.86f);
                body.Add(shapes::RoundedBox({0.018f, 0.013f, 0.004f}, 0.003f, 1), {key, 0.3f},
                         slab * Placement({-0.024f + col * 0.024f, -0.01f - row * 0.02f, -0.018f}));
            }
        // The slot a card goes into, across the top.
        body.Add(engine::ProceduralMesh::Box(), {face, 0.3f},
                 slab * Placement({0, 0.081f, 0}, Vector3(0), {0.07f, 0.004f, 0.008f}));
        return std::make_shared<const BuiltReader>(
            BuiltReader{std::make_shared<const MeshData>(body.Take()),
                        std::make_shared<const MeshData>(screen.Take())});
    });
}

} // namespace

engine::Object* BuildCardReader(engine::Scene& scene, engine::Object& environment,
                                float counterTop) {
    const BuiltReader& reader = *Reader();
    engine::Object* o = scene.CreateObject("CardReader", &environment.transform());
    o->transform().SetLocalPosition({-0.5f, counterTop, 0.62f});
    o->transform().SetLocalScale(Vector3(1.3f));
    o->AddComponent<engine::MeshRenderer>(reader.body, engine::Material(Color::White()));
    engine::Object* lit = scene.CreateObject("Screen", &o->transform());
    lit->AddComponent<engine::MeshRenderer>(reader.screen, engine::Material(Color::White(), false))
        ->castShadows = false;
    return o;
}

} // namespace scenes
