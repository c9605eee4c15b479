/*
 * Plays one level without drawing and measures how long each game step takes. The play is set up
 * first and left out of the figures: the product is picked from the content, preferences and level
 * number are stored, the scene is loaded, and a tap chooses the product. Only then does a held
 * finger drive the timed steps, whose totals and maxima build up in the result. The functions
 * share the engine passed to them and the global game record, so preparing must come before
 * choosing.
 */
#include "cashier/scenes/StepTiming.h"

#include "cashier/content/GameplayContent.h"
#include "cashier/scenes/GameScenes.h"
#include "cashier/scenes/GameplayQueries.h"
#include "engine/core/Engine.h"
#include "engine/core/ThreadClock.h"
#include "engine/math/Random.h"
#include "engine/platform/Preferences.h"
#include "template/save_load/GlobalVariables.h"
#include "template/save_load/SaveLoadController.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

namespace scenes {

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr engine::Vector2 HoldPoint{540, 800};

struct Dearest {
    int level = 0, product = 0;
};

// Scans every level and returns zero-based indices. The comparison is strict, so the first of
// equal prices wins: 5, 9, 9 gives index 1. Starting at -1 lets a price of 0 count; empty content
// gives level 0, product 0.
Dearest DearestProduct() {
    const auto& play = Gameplay();
    Dearest at;
    int price = -1;
    for (size_t l = 0; l < play.levelProducts.size(); ++l)
        for (size_t p = 0; p < play.levelProducts[l].size(); ++p)
            if (play.levelProducts[l][p].price > price) {
                price = play.levelProducts[l][p].price;
                at = {int(l), int(p)};
            }
    return at;
}

// Every upgrade at its top, as stored by purchases, and the level to play.
void Prepare(engine::Engine& engine, int levelNumber) {
    const auto& play = Gameplay();
    auto& prefs = engine::Preferences::Shared();
    prefs.SetInt("noOfMoney", 19);
    prefs.SetInt("Speedindex", 19);
    prefs.SetInt("Amountindex", play.amountMaxIndex);
    prefs.SetInt("Pointsindex", play.pointsMaxIndex);
    prefs.SetInt("isAlreadyChanged", 1);
    // GameData is dereferenced only after this first load and step. The second load then starts
    // the scene with the level number already saved.
    engine.LoadSceneNow(kGameSceneIndex);
    engine.Step(Frame);
    GlobalVariables::GameData->LevelNumber = levelNumber;
    SaveLoadController::Instance->SaveGameData();
    engine.LoadSceneNow(kGameSceneIndex);
    engine.Step(Frame);
}

bool Choose(engine::Engine& engine, int product) {
    // Waits at most 300 steps, 5 seconds of game time, then tries the tap regardless.
    for (int i = 0; i < 300 && !ProductRowSelectable(); ++i)
        engine.Step(Frame);
    auto at = ProductScreenPoint(product);
    if (!at) return false;
    engine.GetInput().FeedFingerDown(0, *at);
    // A step between down and up lets the game see the press before the release.
    engine.Step(Frame);
    engine.GetInput().FeedFingerUp(0, *at);
    engine.Step(Frame);
    return true;
}

} // namespace

std::string StepTimingResult::Json() const {
    // The library's default object sorts its keys, so the cpu entries come out first.
    return nlohmann::json{{"frames", frames},
                          {"mean_step_ms", meanStepMs},
                          {"slowest_step_ms", slowestStepMs},
                          {"cpu_mean_step_ms", cpuMeanStepMs},
                          {"cpu_slowest_step_ms", cpuSlowestStepMs},
                          {"won", won}}
        .dump();
}

StepTimingResult TimeHeaviestLevel() {
    using Clock = std::chrono::steady_clock;
    StepTimingResult result;
    {
        engine::Engine engine;
        engine::Random::Global().Seed(3);
        RegisterGameScenes(engine);
        const Dearest dearest = DearestProduct();
        // Level numbers start at 1, so index 0 becomes level 1.
        Prepare(engine, dearest.level + 1);
        if (!Choose(engine, dearest.product)) return result;
        double total = 0, cpuTotal = 0;
        auto step = [&] {
            const auto started = Clock::now();
            const auto cpuStarted = engine::ThreadClock::now();
            engine.Step(Frame);
            const double ms = engine::Milliseconds(Clock::now() - started);
            const double cpuMs = engine::Milliseconds(engine::ThreadClock::now() - cpuStarted);
            total += ms;
            cpuTotal += cpuMs;
            result.slowestStepMs = std::max(result.slowestStepMs, ms);
            result.cpuSlowestStepMs = std::max(result.cpuSlowestStepMs, cpuMs);
            ++result.frames;
        };
        engine.GetInput().FeedFingerDown(1, HoldPoint);
        // Stops at the win or after 3600 steps, one minute of game time.
        for (int i = 0; i < 60 * 60 && !LevelWon(); ++i)
            step();
        engine.GetInput().FeedFingerUp(1, HoldPoint);
        for (int i = 0; i < 60 * 3; ++i) // through the sweep and the hand-over
            step();
        result.won = LevelWon();
        // Both loops count, so frames lies between 180 and 3780.
        result.meanStepMs = total / std::max(1, result.frames);
        result.cpuMeanStepMs = cpuTotal / std::max(1, result.frames);
    }
    // The inner block has ended, so the engine is destroyed before the record is released.
    GlobalVariables::GameData.reset();
    return result;
}

} // namespace scenes
