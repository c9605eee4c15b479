// `cashier reset --game` takes every upgrade back to level 0 and the level
// number to 1, keeping the points and the tuning; `cashier reset --all` starts
// from a factory-fresh save record and an empty preference store. Both load
// the game scene headless, reset, save and exit.
#include "app/Command.h"
#include "cashier/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "template/save_load/GlobalVariables.h"
#include "template/save_load/SaveLoadController.h"

#include <fmt/format.h>
#include <iostream>

namespace {

struct ResetOptions {
    bool game = false;
    bool all = false;
};

int Reset(const app::CommonOptions& common, const ResetOptions& options) {
    if (!app::ClaimDataDirectory()) return 1;
    engine::Engine engine;
    engine::Random::Global().Seed(common.seed);
    scenes::RegisterGameScenes(engine);
    engine.LoadSceneNow(scenes::kGameSceneIndex);
    engine.Step(1.0f / 60.0f); // the items apply their levels before they are reset
    SaveLoadController* save = SaveLoadController::Instance.Get();
    if (!save) {
        std::cerr << "cashier reset: the game scene has no save controller\n";
        return 1;
    }
    if (options.all) {
        save->ResetAllProgress();
    } else {
        save->ResetGame();
        engine.Step(1.0f / 60.0f); // the reset reloads the scene at the end of the frame
    }
    if (SaveLoadController* s = SaveLoadController::Instance.Get()) s->SaveGameData();
    const auto& data = GlobalVariables::GameData;
    engine::Log::Info(fmt::format("reset {}: level {}, {} points", options.all ? "all" : "game",
                                  data ? data->LevelNumber : 0, data ? data->points : 0.0f));
    return 0;
}

CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions& common, int& exitCode) {
    auto options = std::make_shared<ResetOptions>();
    app::CommandLine sub =
        root.Subcommand("reset", "Reset the game (--game) or all progress (--all)");
    app::OptionSetting game = sub.Flag(
        "--game", options->game, "Upgrades back to level 0 and level 1; points and tuning kept");
    app::OptionSetting all = sub.Flag("--all", options->all,
                                      "A factory-fresh save record and an empty preference store");
    game.Excludes(all);
    sub.OnRun([&common, &exitCode, options, sub] {
        if (!options->game && !options->all) {
            std::cerr << "cashier reset: give --game or --all\n" << sub.Help();
            exitCode = 2;
            return;
        }
        exitCode = Reset(common, *options);
    });
});

} // namespace
