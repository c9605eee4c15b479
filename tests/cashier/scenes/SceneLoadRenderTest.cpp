// The first frame drawn after the game scene loads (at game start and after
// Next) and after Retry shows only the screen of the state the game is in: no
// level-complete or level-fail buttons over an undrawn counter.
#include "cashier/scenes/GameScenes.h"
#include "engine/backend/window/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDataDir.h"
#include "template/game_states/InputManager.h"
#include "template/levels/LevelManager.h"

#include <gtest/gtest.h>

namespace {

struct FirstFrames : ::testing::Test {
    TempDataDir dataDir;
    engine::Engine engine;
    engine::WindowApp app{engine, {.width = 270, .height = 480, .offscreen = true}};
    std::vector<uint8_t> pixels;

    // Frames as the window runs them, from the one at whose end the game
    // scene is loaded: each of the first few is what the screen shows then.
    void FramesAfterTheLoad(const char* when) {
        for (int i = 0; i < 600 && engine.ActiveScene().Name() != scenes::kGameSceneName; ++i)
            app.Frame(1.0f / 60);
        ASSERT_EQ(engine.ActiveScene().Name(), scenes::kGameSceneName);
        for (int frame = 0; frame < 3; ++frame) {
            pixels = app.ReadPixels();
            ExpectOnlyTheStateScreen(
                (std::string(when) + ", frame " + std::to_string(frame)).c_str());
            app.Frame(1.0f / 60);
        }
    }

    // Whether the named button's own colour shows at its centre.
    bool ButtonShows(const char* name) {
        engine::Object* o = engine.ActiveScene().Find(name);
        if (!o) return false;
        const engine::Vector2 c = o->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        const engine::Color want = o->GetComponent<engine::Image>()->color;
        const int x = std::clamp(int(c.x), 0, app.Width() - 1);
        const int row = std::clamp(app.Height() - 1 - int(c.y), 0, app.Height() - 1);
        const size_t i = (size_t(row) * app.Width() + x) * 4;
        auto near = [](uint8_t got, float wanted) { return std::abs(got - wanted * 255) < 24; };
        return near(pixels[i], want.r) && near(pixels[i + 1], want.g) &&
               near(pixels[i + 2], want.b);
    }

    // The share of the picture that is black: the 3D scene not drawn.
    double BlackShare() const {
        size_t black = 0, n = 0;
        for (size_t i = 0; i < pixels.size(); i += 4 * 5, ++n)
            black += pixels[i] + pixels[i + 1] + pixels[i + 2] < 24 ? 1 : 0;
        return n ? double(black) / double(n) : 1.0;
    }

    void ExpectOnlyTheStateScreen(const char* when) {
        EXPECT_FALSE(ButtonShows("NextButton")) << when;
        EXPECT_FALSE(ButtonShows("RetryButton")) << when;
        EXPECT_LT(BlackShare(), 0.2) << when;
    }
};

} // namespace

TEST_F(FirstFrames, AfterTheLoadAtStartAfterNextAndAfterRetry) {
    ASSERT_TRUE(app.IsOpen()) << app.Error();
    scenes::RegisterGameScenes(engine);
    engine.LoadSceneNow(scenes::kStartupSceneIndex);
    FramesAfterTheLoad("at game start");

    const engine::Scene* before = &engine.ActiveScene();
    LevelManager::Instance->NextLevel();
    app.Frame(1.0f / 60); // the reload happens at the end of this frame
    ASSERT_NE(&engine.ActiveScene(), before);
    FramesAfterTheLoad("after Next");

    InputManager::instance->StartGame();
    app.Frame(1.0f / 60);
    LevelManager::Instance->RetryLevel();
    app.Frame(1.0f / 60);
    pixels = app.ReadPixels();
    ExpectOnlyTheStateScreen("after Retry");
}

// Every frame from the start-up scene into the game, and while paying with
// see-through price tags and panels over the counter, is opaque: a page behind
// the game (the browser's) never shows through.
TEST_F(FirstFrames, EveryFrameIsOpaqueAcrossTheSceneChangeAndWhilePaying) {
    ASSERT_TRUE(app.IsOpen()) << app.Error();
    scenes::RegisterGameScenes(engine);
    engine.LoadSceneNow(scenes::kStartupSceneIndex);
    auto leastAlpha = [&] {
        pixels = app.ReadPixels();
        uint8_t least = 255;
        for (size_t i = 3; i < pixels.size(); i += 4)
            least = std::min(least, pixels[i]);
        return int(least);
    };
    int frames = 0;
    for (; frames < 600 && engine.ActiveScene().Name() != scenes::kGameSceneName; ++frames) {
        app.Frame(1.0f / 60);
        ASSERT_EQ(leastAlpha(), 255) << "frame " << frames << " of the start-up";
    }
    for (int i = 0; i < 10; ++i) {
        app.Frame(1.0f / 60);
        ASSERT_EQ(leastAlpha(), 255) << "frame " << i << " of the game scene";
    }
    InputManager::instance->StartGame();
    for (int i = 0; i < 30; ++i)
        app.Frame(1.0f / 60);
    EXPECT_EQ(leastAlpha(), 255) << "while paying";
}
