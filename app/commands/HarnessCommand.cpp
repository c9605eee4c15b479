// `cashier harness`: runs the save-system harness scene headless for some
// frames with the primary button held and logs what its label shows. It
// writes "GameData.qrln" in the data directory, like the harness on a device.
#include "app/Command.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "template/save_load/harness/SaveHarnessScene.h"
#include "template/save_load/harness/TestLogic.h"

#include <iostream>

namespace {

constexpr int kHarnessBuildIndex = 100; // any index the game's scenes do not use
constexpr float kFrame = 1.0f / 60.0f;

int RunHarness(int frames) {
    if (!app::ClaimDataDirectory()) return 1;
    using namespace Quorlan::SaveLoadManager;
    engine::Engine engine;
    RegisterSaveHarnessScene(engine, kHarnessBuildIndex);
    engine.LoadSceneNow(kSaveHarnessSceneName);
    engine.GetInput().FeedPrimaryDown({1.0f, 1.0f});
    engine.StepFrames(frames, kFrame);
    auto* label = engine.ActiveScene().Find("TestText")->GetComponent<engine::Text>();
    engine::Log::Info(label->text);
    return label->text.empty() ? 1 : 0;
}

void SetUpHarness(app::CommandLine& root, app::CommonOptions&, int& exitCode) {
    app::CommandLine harness = root.Subcommand("harness", "Run the save-system harness headless");
    static int frames = 3;
    harness.Option("--frames", frames, "Frames to run with the button held").Between(1, 100000);
    harness.OnRun([&exitCode] {
        try {
            exitCode = RunHarness(frames);
        } catch (const std::exception& e) {
            std::cerr << engine::Log::Printable(std::string("cashier harness: ") + e.what())
                      << "\n";
            exitCode = 1;
        }
    });
}

} // namespace

CASHIER_COMMAND(SetUpHarness);
