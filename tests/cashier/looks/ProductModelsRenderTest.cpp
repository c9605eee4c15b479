// Every product of the shipped content, drawn from its recipe or its model
// file as the game builds it, in a grid: each one covers a fair part of its
// cell, so no model is empty, inside out or far off its centre. WINDOW_TEST_SHOTS=dir keeps the
// picture of them all.
#include "cashier/content/GameplayContent.h"
#include "cashier/looks/ProductLooks.h"
#include "engine/render/MeshRenderer.h"
#include "support/CounterScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

namespace {

using namespace engine;
using windowtest::CounterScene;

TEST(ProductModelsRender, EveryShippedProductFillsItsCell) {
    size_t count = 0;
    for (const auto& level : scenes::Gameplay().levelProducts)
        count += level.size();
    ASSERT_GT(count, 0u);
    // A grid of cells 0.38 units apart, about 110 pixels each.
    const int columns = int(std::ceil(std::sqrt(float(count))));
    const int rows = int((count + columns - 1) / columns);
    constexpr float Cell = 0.38f;
    CounterScene scene(columns * 110, rows * 110);
    scene.counter->SetActive(false);
    scene.product->SetActive(false);
    scene.camera->fieldOfView = 30;
    const float distance = 0.5f * rows * Cell / std::tan(glm::radians(15.0f));
    scene.camera->transform().SetPosition({0, 0, -distance});
    scene.camera->transform().SetEulerAngles({0, 0, 0});
    scene.light->transform().SetEulerAngles({40, -30, 0});

    std::vector<std::pair<std::string, Vector3>> placed;
    int i = 0;
    for (const auto& level : scenes::Gameplay().levelProducts)
        for (const auto& product : level) {
            const Vector3 at{(float(i % columns) - 0.5f * float(columns - 1)) * Cell,
                             (0.5f * float(rows - 1) - float(i / columns)) * Cell, 0};
            Object* o = CreateObject(product.name);
            o->transform().SetPosition(at);
            o->transform().SetEulerAngles({12, 0, 0});
            scenes::BuildProductModel(scene.engine.ActiveScene(), *o, product);
            placed.emplace_back(product.name, at);
            ++i;
        }
    scene.Draw();

    for (const auto& [name, at] : placed) {
        // The square of the model's 0.3 units on the screen.
        Vector3 lo = scene.camera->WorldToScreenPoint(at - Vector3(0.15f, 0.15f, 0));
        Vector3 hi = scene.camera->WorldToScreenPoint(at + Vector3(0.15f, 0.15f, 0));
        int covered = 0, total = 0;
        for (int x = int(lo.x); x < int(hi.x); x += 2)
            for (int y = int(lo.y); y < int(hi.y); y += 2) {
                auto p = scene.Pixel(x, scene.app.Height() - 1 - y);
                const bool sky =
                    std::abs(p.r - 51) + std::abs(p.g - 102) + std::abs(p.b - 204) < 12;
                covered += sky ? 0 : 1;
                ++total;
            }
        EXPECT_GT(covered, total / 8) << name << " covers too little of its cell";
    }
}

} // namespace
