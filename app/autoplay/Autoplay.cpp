#include "app/autoplay/Autoplay.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/game_states/GameStateController.h"
#include "game/game_states/GameStateManager.h"
#include "game/game_states/InputManager.h"
#include "game/levels/LevelManager.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/UIManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using Quorlan::GameStatesFactory::GameStateController;
using Quorlan::GameStatesFactory::GameStates;

namespace app {
namespace {

bool ObjectActive(engine::Engine& engine, const char* name) {
    return engine.Find(name) != nullptr;
}

} // namespace

bool Autoplay::StepUntil(engine::Engine& engine, const std::function<bool()>& until) {
    const float delta = 1.0f / options_.frameRate;
    while (!until()) {
        if (engine.Clock().time - levelStart_ > options_.levelTimeout) return false;
        engine.Step(delta);
    }
    return true;
}

// A finger down on the element's centre in one frame and up in the next, as a tap.
void Autoplay::Tap(engine::Engine& engine, const std::string& objectName) {
    engine::Object* target = engine.Find(objectName);
    if (!target) return;
    engine::Vector2 centre = engine::RectTransform::Of(*target).ScreenRect().Center();
    auto& input = engine.GetInput();
    input.FeedPrimaryDown(centre);
    engine.Step(1.0f / options_.frameRate);
    input.FeedPrimaryUp(centre);
    engine.Step(1.0f / options_.frameRate);
}

bool Autoplay::PlayLevel(engine::Engine& engine, LevelReport& report) {
    levelStart_ = engine.Clock().time;
    // Listen to the scene's state machine from before its first frame, and wait
    // until it has entered the main menu.
    if (!StepUntil(engine, [&] { return GameStateController::Instance && LevelManager::Instance; }))
        return false;
    engine::Handle<GameStateController> controller = GameStateController::Instance;
    int subscription = controller->OnGameStateChange.Subscribe(
        [&report](GameStates s) { report.states.push_back(std::string(ToString(s))); });
    if (!StepUntil(engine, [&] { return !report.states.empty(); })) return false;
    report.level = LevelManager::Instance->_levelNumber;

    // The choice of a product starts play.
    InputManager::instance->StartGame();
    // Win through the interface's win button; release builds hide it, so ask the screen flow.
    if (ObjectActive(engine, "WinButton"))
        Tap(engine, "WinButton");
    else if (auto* ui = engine.FindObjectOfType<UIManager>())
        ui->OnWinButtonClicked();
    bool shown = StepUntil(engine, [&] { return ObjectActive(engine, "NextButton"); });
    if (controller) controller->OnGameStateChange.Unsubscribe(subscription);
    if (!shown) return false;
    report.seconds = engine.Clock().time - levelStart_;
    Tap(engine, "NextButton");
    // The next level starts with a fresh scene, whose controller replaces this one.
    return StepUntil(engine, [&] { return !controller; });
}

bool Autoplay::Run(engine::Engine& engine, const std::function<void(const LevelReport&)>& onLevel) {
    scenes::RegisterGameScenes(engine);
    engine.LoadSceneNow(scenes::kStartupSceneIndex);
    for (int i = 0; i < options_.levels; ++i) {
        LevelReport report;
        if (!PlayLevel(engine, report)) {
            engine::Log::Error(
                fmt::format("autoplay: level {} did not finish within {} s of game time",
                            report.level, options_.levelTimeout));
            return false;
        }
        onLevel(report);
    }
    engine.Quit();
    return true;
}

std::string Autoplay::Format(const LevelReport& r, bool json) {
    if (json) {
        nlohmann::ordered_json j;
        j["level"] = r.level;
        j["states"] = r.states;
        j["seconds"] = std::round(r.seconds * 1000) / 1000;
        return j.dump();
    }
    return fmt::format("level {:>3}  {:6.2f} s  {}", r.level, r.seconds,
                       fmt::join(r.states, " > "));
}

} // namespace app
