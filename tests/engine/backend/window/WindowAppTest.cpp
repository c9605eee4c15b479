/*
 * Drives a windowed app through CounterScene, from SDL events and frame deltas at one end to drawn
 * pixels at the other. Events are pushed to SDL's queue first and take effect when PumpEvents or
 * Run drains it, while Frame and Step advance the engine's clock and components. Draw refreshes
 * the scene's pixels, four bytes each, which the picture tests count or compare with a copy taken
 * earlier. The overlay exists for a development build, so its tests switch that on before they ask
 * for it.
 */
#include "engine/backend/window/DevOverlay.h"
#include "engine/backend/window/Renderer.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleBurst.h"
#include "support/CounterScene.h"

using namespace engine;
using namespace windowtest;

namespace {

// Appends each pause notice to a vector the test owns; seen must be set before a pause event is
// pumped, and the vector must outlive the scene's use of it.
struct PauseProbe : Component {
    ENGINE_CLONEABLE(PauseProbe)
    std::vector<bool>* seen = nullptr;
    void OnApplicationPause(bool paused) override { seen->push_back(paused); }
};

// SDL copies the event into its queue, so a local one will do; the fields besides the type stay
// zero.
void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

} // namespace

TEST(WindowApp, EventsBecomeInputPauseAndQuit) {
    std::vector<bool> pauses;
    CounterScene s;
    s.counter->AddComponent<PauseProbe>()->seen = &pauses;

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 10;
    click.button.y = 300;
    SDL_PushEvent(&click);
    s.app.PumpEvents();
    s.engine.Step(1.0f / 60);
    ASSERT_EQ(s.engine.GetInput().TouchCount(), 1);
    // SDL counts y down from the top, touches count it up from the bottom: 300 becomes 20, as in a
    // window 320 high.
    EXPECT_EQ(s.engine.GetInput().GetTouch(0).position, Vector2(10, 20));

    // Both events wait in the queue for a single pump, so the test also shows that they arrive in
    // order and neither swallows the other.
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    s.app.PumpEvents();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

    EXPECT_FALSE(s.engine.QuitRequested());
    // The quit event must be queued before Run, which would otherwise loop on and hang the test.
    Push(SDL_QUIT);
    EXPECT_EQ(s.app.Run(), 0) << "the loop ends once the engine is asked to quit";
    EXPECT_TRUE(s.engine.QuitRequested());
}

TEST(WindowApp, FramesStopWhilePausedAndTheBackgroundTimeIsNoFramesDelta) {
    CounterScene s;
    ASSERT_TRUE(s.app.Frame());
    const auto frames = s.engine.Clock().frameCount;
    s.app.SetPaused(true);
    EXPECT_FALSE(s.app.Frame());
    EXPECT_FALSE(s.app.Frame(1.0f / 60)) << "a given delta steps no paused game either";
    EXPECT_EQ(s.engine.Clock().frameCount, frames);

    SDL_Delay(150);
    s.app.SetPaused(false);
    ASSERT_TRUE(s.app.Frame());
    const int target = s.engine.GetModule<QualitySettings>().TargetFrameRate();
    // The 150 ms spent paused must not show up here: the first frame back gets one nominal frame,
    // 1/60 s where no positive target rate is set.
    EXPECT_FLOAT_EQ(s.engine.Clock().unscaledDeltaTime, 1.0f / (target > 0 ? target : 60));

    s.engine.Quit();
    EXPECT_FALSE(s.app.Frame());
    EXPECT_EQ(s.engine.Clock().frameCount, frames + 1);
}

TEST(WindowApp, AFrameOf300MsRunsFourFixedStepsAndSlowsTheGame) {
    struct Fixed : Component {
        ENGINE_CLONEABLE(Fixed)
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    CounterScene s;
    auto* fixed = s.counter->AddComponent<Fixed>();
    ASSERT_TRUE(s.app.Frame(1.0f / 60)); // starts it
    const int before = fixed->steps;
    const double gameBefore = s.engine.Clock().time;
    ASSERT_TRUE(s.app.Frame(0.3f));
    // With fixed steps of 0.02 s, 0.3 s would need 15 of them. The cap allows 4, and game time
    // advances by just what they cover, 4 * 0.02 = 0.08 s.
    EXPECT_EQ(fixed->steps - before, TimeState::RealTimeMaxFixedSteps);
    EXPECT_EQ(TimeState::RealTimeMaxFixedSteps, 4);
    EXPECT_NEAR(s.engine.Clock().time - gameBefore, 0.08, 1e-6);
}

TEST(WindowApp, ConfettiOfEveryBurstIsOneDraw) {
    CounterScene s;
    for (int b = 0; b < 3; ++b) {
        Object* o = CreateObject("Confetti");
        o->transform().SetPosition({float(b) - 1, 1, 0});
        auto* burst = o->AddComponent<ParticleBurst>();
        burst->count = 200;
        burst->colors = {Color(1, 0, 1, 1), Color(0, 1, 1, 1), Color(1, 1, 0, 1)};
        burst->seed = 7 + b;
        burst->Play(); // again, with the colours (it played on enable)
    }
    s.Draw();
    s.Draw();
    const RenderStats& stats = s.app.GetRenderer().LastFrame();
    // Three bursts add one draw between them; a draw for each would make this + 3.
    EXPECT_EQ(stats.drawCalls, stats.sceneDraws + stats.shadowDraws + 1);
    int bright = 0;
    for (size_t i = 0; i < s.pixels.size(); i += 4) {
        Rgb c{s.pixels[i], s.pixels[i + 1], s.pixels[i + 2]};
        // Counts magenta and cyan pixels; yellow flakes, low in blue, match neither test.
        bright += (c.r > 200 && c.b > 200 && c.g < 100) || (c.g > 200 && c.b > 200 && c.r < 100);
    }
    EXPECT_GT(bright, 20) << "magenta and cyan flakes are seen";
}

TEST(WindowApp, DevelopmentBuildShowsTheOverlayAndCollectsTheLog) {
    CounterScene s;
    s.Draw();
    // A copy, because the next Draw overwrites the scene's pixels.
    std::vector<uint8_t> plain = s.pixels;
    s.app.SetDevelopmentBuild(true);
    ASSERT_TRUE(s.app.DevelopmentBuild());
    Log::Info("console line");
    s.Draw();
    s.Draw(); // ImGui settles its window sizes over the first frames
    int changed = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            size_t i = (size_t(y) * s.app.Width() + x) * 4;
            changed += plain[i] != s.pixels[i] || plain[i + 1] != s.pixels[i + 1];
        }
    EXPECT_GT(changed, 50) << "the frame-rate counter in the top-left corner";
    s.app.SetDevelopmentBuild(false);
    s.Draw();
    // Compares every byte, so it holds only while the scene itself stands still between draws.
    EXPECT_EQ(s.pixels, plain);
}

TEST(DevOverlay, ConsoleKeepsTheLatestLogLines) {
    CounterScene s;
    s.app.SetDevelopmentBuild(true);
    DevOverlay* overlay = s.app.Overlay();
    ASSERT_NE(overlay, nullptr);
    for (size_t i = 0; i < DevOverlay::MaxLines + 5; ++i)
        Log::Info("line " + std::to_string(i));
    ASSERT_EQ(overlay->Lines().size(), DevOverlay::MaxLines);
    EXPECT_EQ(overlay->Lines().front().text, "line 5");
    EXPECT_EQ(overlay->Lines().back().text, "line " + std::to_string(DevOverlay::MaxLines + 4));

    SDL_Event backquote{};
    backquote.type = SDL_KEYDOWN;
    backquote.key.keysym.sym = SDLK_BACKQUOTE;
    EXPECT_FALSE(overlay->ConsoleOpen());
    EXPECT_TRUE(overlay->ProcessEvent(backquote));
    EXPECT_TRUE(overlay->ConsoleOpen());
    s.Draw(); // the open console draws without trouble
}
