/*
 * Builds a lit scene in an offscreen window, draws single frames and reads their pixels back, so
 * that a test can compare the colour seen at a point in the world. Draw has to run before At or
 * Pixel, because it fills the pixel buffer they read. At projects the point through the camera and
 * passes the resulting column and row to Pixel.
 */
#pragma once
// A small scene for the drawing tests: a camera above and in front of a box
// "counter" with a coloured box "product" on it, under a tilted sun.
#include "engine/backend/window/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace windowtest {

inline const engine::Color kCounterColor{0.55f, 0.35f, 0.2f, 1};
inline const engine::Color kProductColor{0.9f, 0.1f, 0.1f, 1};
inline const engine::Color kSkyColor{0.2f, 0.4f, 0.8f, 1};

struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

struct CounterScene {
    engine::Engine engine;
    // Holds on to the engine above, so it is declared after it and destroyed before it.
    engine::WindowApp app;
    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
    engine::Object* counter = nullptr;
    engine::Object* product = nullptr;
    std::vector<uint8_t> pixels;

    explicit CounterScene(int width = 180, int height = 320)
        : app(engine, {.width = width, .height = height, .offscreen = true}) {
        using namespace engine;
        engine.RegisterScene({"Counter", 0, [](Scene&) {}});
        engine.LoadSceneNow(0);
        engine.GetModule<QualitySettings>().SetQualityLevel(3);

        Object* cam = CreateObject("Main Camera");
        cam->tag = "MainCamera";
        // From height 3, a 35 degree downward pitch meets y = 0 about 3 / tan 35 = 4.3 units
        // ahead, near z = 0.3, so the boxes at the origin sit close to the middle of the picture.
        cam->transform().SetPosition({0, 3, -4});
        cam->transform().SetEulerAngles({35, 0, 0});
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = kSkyColor;

        Object* sun = CreateObject("Sun");
        sun->transform().SetEulerAngles({60, 0, 0});
        light = sun->AddComponent<Light>();

        counter = Box("Counter", {0, 0, 0}, {4, 0.5f, 3}, kCounterColor);
        // The counter reaches up to y = 0.25 and the product spans 0.25 to 0.75, so it stands
        // exactly on top.
        product = Box("Product", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, kProductColor);
    }

    engine::Object* Box(const char* name, engine::Vector3 position, engine::Vector3 scale,
                        engine::Color color) {
        using namespace engine;
        Object* o = CreateObject(name);
        o->transform().SetPosition(position);
        o->transform().SetLocalScale(scale);
        o->AddComponent<MeshRenderer>(MeshKind::Box, Material(color));
        return o;
    }

    void Draw() {
        app.Frame(1.0f / 60);
        pixels = app.ReadPixels();
        // WINDOW_TEST_SHOTS=dir keeps each test's last frame for a look.
        if (const char* dir = std::getenv("WINDOW_TEST_SHOTS")) {
            // Null when no test is running, so with the variable set Draw may only be called
            // inside a test.
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            app.Screenshot(std::string(dir) + "/" + info->test_suite_name() + "." + info->name() +
                           ".png");
        }
    }

    // The pixel where the camera sees `world` (rows of `pixels` run top-down).
    Rgb At(engine::Vector3 world) const {
        engine::Vector3 s = camera->WorldToScreenPoint(world);
        // Screen y counts up from the bottom: with a height of 320, y = 0 is row 319.
        return Pixel(int(s.x), app.Height() - 1 - int(s.y));
    }
    Rgb Pixel(int x, int row) const {
        EXPECT_TRUE(x >= 0 && x < app.Width() && row >= 0 && row < app.Height());
        // Four bytes per pixel, row by row: at width 180, column 10 of row 2 starts at (360 + 10)
        // * 4 = 1480. The fourth byte is left out of the result.
        size_t i = (size_t(row) * app.Width() + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

} // namespace windowtest
