#include "cashier/looks/HandModels.h"

#include "cashier/looks/LooksCache.h"
#include "cashier/looks/MoneyLooks.h"
#include "engine/render/MeshBuilder.h"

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

MeshData Tube(float r, float length) {
    return shapes::Lathe({{0, length / 2}, {r, length / 2}, {r, -length / 2}, {0, -length / 2}},
                         16);
}

} // namespace

std::shared_ptr<const MeshData> PayingHandMesh(bool holdsNotes) {
    auto make = [](bool notes) {
        MeshBuilder b;
        // A right hand reaching in from the lower right, fingers a little down.
        const glm::mat4 reach = Placement({0, 0, 0}, {12, -40, 0});
        const engine::Paint skin{Skin, 0.15f};
        b.Add(shapes::RoundedBox({0.11f, 0.045f, 0.12f}, 0.02f, 2), skin, Placement({0, 0.07f, 0}));
        for (int i = 0; i < 4; ++i) {
            const float x = -0.036f + i * 0.024f, len = i == 0 || i == 3 ? 0.06f : 0.07f;
            b.Add(shapes::RoundedBox({0.022f, 0.022f, len}, 0.01f, 2), skin,
                  Placement({x, 0.055f, 0.085f + len * 0.3f}, {35, 0, 0}));
        }
        b.Add(shapes::RoundedBox({0.026f, 0.026f, 0.065f}, 0.012f, 2), skin,
              Placement({-0.068f, 0.045f, 0.035f}, {20, -35, 0}));
        // Wrist and sleeve run back towards the player.
        b.Add(Tube(0.045f, 0.08f), skin, Placement({0, 0.07f, -0.08f}, {90, 0, 0}));
        // Long enough to run out of the picture, so that it reads as an arm.
        b.Add(Tube(0.052f, 1.2f), {Sleeve, 0.1f}, Placement({0, 0.07f, -0.71f}, {90, 0, 0}));
        b.Add(
            shapes::Lathe({{0.064f, 0.01f}, {0.064f, -0.01f}, {0.05f, -0.01f}, {0.05f, 0.01f}}, 16),
            {Color(0.9f, 0.9f, 0.92f), 0.1f}, Placement({0, 0.07f, -0.11f}, {90, 0, 0}));
        if (notes) {
            // A fan of notes pinched between the thumb and the fingers.
            const Color colours[] = {
                {0.4f, 0.72f, 0.42f}, {0.36f, 0.6f, 0.85f}, {0.4f, 0.72f, 0.42f}};
            for (int i = 0; i < 3; ++i)
                b.Add(*NoteMesh(), {colours[i], 0.1f},
                      Placement({0.0f, 0.03f - i * 0.004f, 0.09f}, {8, -18.0f + i * 18, 0},
                                {0.17f, 0.003f, 0.08f}));
        } else {
            // A small stack of coins in the curled fingers.
            const Color metals[] = {
                {1.0f, 0.84f, 0.2f}, {0.88f, 0.9f, 0.95f}, {0.86f, 0.52f, 0.28f}};
            for (int i = 0; i < 3; ++i)
                b.Add(*CoinMesh(), {metals[i], 0.9f},
                      Placement({0.004f * i, 0.025f + i * 0.012f, 0.1f}, {25, 0, 0},
                                {0.08f, 0.006f, 0.08f}));
        }
        MeshBuilder turned;
        turned.Add(b.Data(), {Color::White(), 1.0f}, reach);
        return std::make_shared<const MeshData>(turned.Take());
    };
    return CachedLook<MeshData>(holdsNotes ? "paying hand notes" : "paying hand coins",
                                [&] { return make(holdsNotes); });
}

std::shared_ptr<const MeshData> HintHandMesh() {
    return CachedLook<MeshData>("hint hand", [] {
        MeshBuilder b;
        const engine::Paint skin{Skin, 0.15f};
        b.Add(shapes::RoundedBox({0.026f, 0.11f, 0.026f}, 0.012f, 2), skin,
              Placement({0, 0.055f, 0}));
        b.Add(shapes::RoundedBox({0.1f, 0.1f, 0.055f}, 0.025f, 2), skin,
              Placement({0.02f, 0.15f, 0.01f}));
        for (int i = 0; i < 3; ++i)
            b.Add(shapes::RoundedBox({0.024f, 0.045f, 0.03f}, 0.011f, 2), skin,
                  Placement({0.028f + i * 0.024f, 0.1f, -0.012f}, {-30, 0, 0}));
        b.Add(shapes::RoundedBox({0.024f, 0.055f, 0.024f}, 0.011f, 2), skin,
              Placement({-0.035f, 0.12f, -0.01f}, {0, 0, -35}));
        b.Add(Tube(0.045f, 0.05f), skin, Placement({0.02f, 0.22f, 0.01f}));
        b.Add(Tube(0.058f, 0.08f), {Sleeve, 0.1f}, Placement({0.02f, 0.28f, 0.01f}));
        MeshBuilder smaller;
        smaller.Add(b.Data(), {Color::White(), 1.0f},
                    Placement(Vector3(0), Vector3(0), Vector3(0.8f)));
        return std::make_shared<const MeshData>(smaller.Take());
    });
}

} // namespace scenes
