// `cashier step-timing`: the heaviest level played headless with every game
// step timed; prints one JSON line. web.sh runs it beside the browser build's
// own run of the same play to compare the two.
#include "app/Command.h"
#include "cashier/scenes/StepTiming.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

int TimeSteps() {
    // The play writes a save; it goes to a directory of its own, never the player's.
    char pattern[] = "/tmp/cashier-step-timing-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    if (!dir) {
        std::cerr << "error: cannot make a temporary directory\n";
        return 1;
    }
    engine::DataDirectory::SetOverride(dir);
    engine::Log::SetStderrEnabled(false);
    scenes::TimeHeaviestLevel(); // warms up, as the browser build's run does
    const scenes::StepTimingResult result = scenes::TimeHeaviestLevel();
    engine::Log::SetStderrEnabled(true);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::cout << result.Json() << '\n';
    return result.won ? 0 : 1;
}

} // namespace

CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions&, int& exitCode) {
    app::CommandLine sub = root.Subcommand(
        "step-timing", "Time the game steps of the heaviest level played headless (JSON)");
    sub.OnRun([&exitCode] { exitCode = TimeSteps(); });
});
