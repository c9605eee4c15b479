#include "engine/backend/window/Renderer.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSettings.h"
#include "support/CounterScene.h"

#include <filesystem>
#include <fstream>
#include <set>

using namespace engine;
using namespace windowtest;

namespace {

bool Reddish(Rgb c) {
    return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b;
}

bool Brownish(Rgb c) {
    return c.r > c.g && c.g > c.b && c.r > 40;
}

bool Near(Rgb c, const Color& expected, int tolerance = 6) {
    return std::abs(c.r - int(expected.r * 255)) <= tolerance &&
           std::abs(c.g - int(expected.g * 255)) <= tolerance &&
           std::abs(c.b - int(expected.b * 255)) <= tolerance;
}

} // namespace

TEST(Renderer, ObjectsAppearWhereTheCameraSeesThem) {
    CounterScene s;
    ASSERT_TRUE(s.app.IsOpen()) << s.app.Error();
    s.Draw();
    EXPECT_TRUE(Reddish(s.At({0, 0.5f, 0}))) << "product";
    EXPECT_TRUE(Brownish(s.At({-0.6f, 0.25f, -0.8f}))) << "counter top";
    EXPECT_TRUE(Near(s.Pixel(2, 2), kSkyColor)) << "sky above the counter";

    std::set<uint32_t> colours;
    for (size_t i = 0; i < s.pixels.size(); i += 4)
        colours.insert(s.pixels[i] << 16 | s.pixels[i + 1] << 8 | s.pixels[i + 2]);
    // Sky, and two faces each of counter and product shaded apart by the light.
    EXPECT_GE(colours.size(), 5u) << "the picture is not flat";
    EXPECT_NE(s.At({0, 0.75f, 0}).Sum(), s.At({0, 0.5f, -0.25f}).Sum()) << "top and front";
}

TEST(Renderer, TheLitSideFacingTheLightIsBrighterThanTheSideAway) {
    CounterScene s;
    s.light->transform().SetEulerAngles({30, 90, 0}); // from the left, travelling right
    s.Draw();
    // Seen from the front: the front face gets the light at a grazing angle at best,
    // the top face well; compare the top with the shadowless unlit side.
    Rgb top = s.At({0, 0.75f, 0});
    Rgb front = s.At({0, 0.5f, -0.25f});
    EXPECT_GT(top.Sum(), front.Sum());
}

TEST(Renderer, ShadowsDarkenTheCounterBehindTheProductByMode) {
    // The sun comes from the left (travelling +x, 60 degrees down): the product's
    // shadow falls to its right, where the camera sees the counter.
    const Vector3 inShadow{0.38f, 0.25f, 0};
    int brightness[3];
    for (int mode = 0; mode < 3; ++mode) {
        CounterScene s;
        s.light->transform().SetEulerAngles({60, 90, 0});
        s.light->SetShadowMode(mode);
        s.Draw();
        brightness[mode] = s.At(inShadow).Sum();
        EXPECT_EQ(s.app.GetRenderer().LastFrame().shadowDraws, mode == 0 ? 0 : 2);
    }
    EXPECT_LT(brightness[1], brightness[0] - 30);
    EXPECT_LT(brightness[2], brightness[0] - 30);
}

// Where the light casts no shadow map, a renderer that asks for it gets a soft
// contact shadow on the counter right beside its base, all in one draw; with a
// shadow map there is none.
TEST(Renderer, ContactShadowsOnlyWhereTheLightCastsNoShadowMap) {
    const Vector3 besideTheBase{0, 0.251f, -0.28f}; // the counter just in front of the product
    int brightness[2];
    for (int mode : {0, 2}) {
        CounterScene s;
        s.light->transform().SetEulerAngles({90, 0, 0}); // straight down: no map shadow in front
        s.light->SetShadowMode(mode);
        s.product->GetComponent<MeshRenderer>()->contactShadow = true;
        s.Draw();
        brightness[mode ? 1 : 0] = s.At(besideTheBase).Sum();
        EXPECT_EQ(s.app.GetRenderer().LastFrame().contactShadows, mode == 0 ? 1 : 0);
    }
    EXPECT_LT(brightness[0], brightness[1] - 20) << "the contact shadow darkens the counter";
}

// Edges are smoothed on the quality levels that multisample: an unlit red box
// turned against the blue sky leaves pixels of both along its edges there, and
// none at Very Low.
TEST(Renderer, QualityLevelsThatMultisampleSmoothEdges) {
    int blended[4] = {};
    for (int level : {0, 2}) {
        CounterScene s;
        s.engine.GetModule<QualitySettings>().SetQualityLevel(level);
        s.counter->SetActive(false);
        s.product->GetComponent<MeshRenderer>()->material = Material(kProductColor, false);
        s.product->transform().SetEulerAngles({0, 0, 27});
        s.Draw();
        for (int row = 0; row < s.app.Height(); ++row)
            for (int x = 0; x < s.app.Width(); ++x) {
                const Rgb p = s.Pixel(x, row);
                blended[level] += p.r > 90 && p.r < 190 ? 1 : 0;
            }
    }
    EXPECT_LT(blended[0], 3) << "Very Low does not multisample";
    EXPECT_GT(blended[2], 20) << "Medium smooths the edges";
}

TEST(Renderer, PiecesOfOneBatchGoOutInOneDraw) {
    CounterScene s;
    const Material gold(Color(1, 0.8f, 0.2f));
    const Material note(Color(0.3f, 0.8f, 0.3f));
    for (int i = 0; i < 500; ++i) {
        Object* o = CreateObject("coin");
        o->transform().SetPosition({(i % 20) * 0.15f - 1.5f, 0.3f, (i / 20) * 0.05f - 0.5f});
        o->transform().SetLocalScale({0.1f, 0.02f, 0.1f});
        o->AddComponent<MeshRenderer>(MeshKind::Cylinder, gold);
    }
    for (int i = 0; i < 300; ++i) {
        Object* o = CreateObject("note");
        o->transform().SetPosition({1, 0.26f + i * 0.001f, -0.5f});
        o->transform().SetLocalScale({0.4f, 0.002f, 0.2f});
        o->AddComponent<MeshRenderer>(MeshKind::Box, note);
    }
    s.light->SetShadowMode(2);
    s.Draw();
    const RenderStats& stats = s.app.GetRenderer().LastFrame();
    EXPECT_EQ(stats.batches, 4);
    EXPECT_EQ(stats.instances, 802);
    EXPECT_EQ(stats.sceneDraws, 4);
    EXPECT_EQ(stats.shadowDraws, 4);
    EXPECT_EQ(stats.drawCalls, 8);
}

TEST(Renderer, FogFadesTheFarCounterTowardsTheFogColour) {
    CounterScene s;
    s.Draw();
    Rgb clear = s.At({0, 0.25f, 1.4f});
    RenderSettings& fog = s.engine.GetModule<RenderSettings>();
    fog.fog = true;
    fog.fogColor = Color(1, 1, 1, 1);
    fog.fogStartDistance = 1;
    fog.fogEndDistance = 6;
    s.Draw();
    Rgb far = s.At({0, 0.25f, 1.4f});
    Rgb near = s.At({0, 0.5f, -0.25f});
    EXPECT_GT(far.Sum(), clear.Sum() + 100);
    EXPECT_LT(near.Sum(), far.Sum());
}

TEST(Renderer, RenderScaleDrawsTheSceneSmallerAndScalesItUp) {
    CounterScene s(200, 400);
    s.engine.GetModule<QualitySettings>().CurrentLevel().pipeline->SetRenderScale(0.5f);
    s.Draw();
    const RenderStats& stats = s.app.GetRenderer().LastFrame();
    EXPECT_EQ(stats.sceneWidth, 100);
    EXPECT_EQ(stats.sceneHeight, 200);
    EXPECT_EQ(int(s.pixels.size()), 200 * 400 * 4);
    EXPECT_TRUE(Reddish(s.At({0, 0.5f, 0})));
}

TEST(Renderer, WithoutACameraTheFrameIsBlack) {
    CounterScene s;
    s.camera->gameObject().SetActive(false);
    s.Draw();
    EXPECT_EQ(s.At({0, 0.5f, 0}).Sum(), 0);
}

TEST(WindowApp, ScreenshotWritesAPng) {
    CounterScene s;
    s.Draw();
    auto path = std::filesystem::temp_directory_path() / "window_test_shot.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(s.app.Screenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 500u);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    std::filesystem::remove(path);
}

TEST(WindowApp, ScreenshotIntoAMissingFolderFailsWithAMessage) {
    CounterScene s;
    s.Draw();
    EXPECT_FALSE(s.app.Screenshot("/nonexistent-folder/shot.png"));
}

TEST(WindowApp, OffscreenSizeIsTheScreenSize) {
    CounterScene s(270, 480);
    EXPECT_EQ(Screen::Width(), 270);
    EXPECT_EQ(Screen::Height(), 480);
}
