#include "app/autoplay/Autoplay.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/game_states/GameStateController.h"
#include "game/game_states/GameStateManager.h"
#include "game/game_states/InputManager.h"
#include "game/levels/LevelManager.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/UIManager.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

using Quorlan::GameStatesFactory::GameStateController;
using Quorlan::GameStatesFactory::GameStates;

namespace app {
namespace {

bool ObjectActive(engine::Engine& engine, const char* name) {
    return engine.Find(name) != nullptr;
}

bool InState(GameStates state) {
    auto* manager = GameStateManager::Instance.Get();
    return manager && manager->CheckGameState(state);
}

} // namespace

void Autoplay::Frame(engine::Engine& engine) {
    engine.Step(1.0f / options_.frameRate);
}

Autoplay::Step Autoplay::StepUntil(engine::Engine& engine, const std::function<bool()>& until) {
    for (;;) {
        if (options_.stopWhen && options_.stopWhen(moments_)) return Step::Stopped;
        if (until()) return Step::Done;
        if (engine.Clock().time - levelStart_ > options_.levelTimeout) return Step::Stuck;
        Frame(engine);
    }
}

// A finger down on the element's centre in one frame and up in the next, as a tap.
void Autoplay::Tap(engine::Engine& engine, const std::string& objectName) {
    engine::Object* target = engine.Find(objectName);
    if (!target) return;
    engine::Vector2 centre = engine::RectTransform::Of(*target).ScreenRect().Center();
    auto& input = engine.GetInput();
    input.FeedPrimaryDown(centre);
    Frame(engine);
    input.FeedPrimaryUp(centre);
    Frame(engine);
}

Autoplay::Step Autoplay::ChooseProduct(engine::Engine& engine) {
    moments_.menuShown = engine.Clock().time;
    if (Step s = StepUntil(engine, [] { return true; }); s != Step::Done) return s;
    InputManager::instance->StartGame(); // what the choice of a product does
    moments_.productChosen = engine.Clock().time;
    return Step::Done;
}

Autoplay::Step Autoplay::Pay(engine::Engine& engine) {
    // Win through the interface's win button; release builds hide it, so ask the screen flow.
    if (ObjectActive(engine, "WinButton"))
        Tap(engine, "WinButton");
    else if (auto* ui = engine.FindObjectOfType<UIManager>())
        ui->OnWinButtonClicked();
    return StepUntil(engine, [] { return !InState(GameStates::PLAYING); });
}

Autoplay::Step Autoplay::PlayThroughLevel(engine::Engine& engine, LevelReport& report,
                                          const engine::Handle<GameStateController>& controller) {
    if (Step s = StepUntil(engine, [&] { return !report.states.empty(); }); s != Step::Done)
        return s;
    report.level = LevelManager::Instance->_levelNumber;
    if (Step s = ChooseProduct(engine); s != Step::Done) return s;
    if (Step s = Pay(engine); s != Step::Done) return s;
    if (Step s = StepUntil(engine, [&] { return ObjectActive(engine, "NextButton"); });
        s != Step::Done)
        return s;
    moments_.completeShown = engine.Clock().time;
    report.seconds = engine.Clock().time - levelStart_;
    if (options_.stopWhen) {
        // Linger on the complete screen a moment, for whoever waits for it.
        const double shown = *moments_.completeShown;
        if (Step s = StepUntil(engine, [&] { return engine.Clock().time - shown >= 2.0; });
            s != Step::Done)
            return s;
    }
    Tap(engine, "NextButton");
    // The next level starts with a fresh scene, whose controller replaces this one.
    return StepUntil(engine, [&] { return !controller; });
}

Autoplay::Step Autoplay::PlayLevel(engine::Engine& engine, LevelReport& report) {
    levelStart_ = engine.Clock().time;
    AutoplayMoments fresh;
    fresh.levelsDone = moments_.levelsDone;
    moments_ = fresh;
    // Listen to the scene's state machine from before its first frame.
    Step ready =
        StepUntil(engine, [] { return GameStateController::Instance && LevelManager::Instance; });
    if (ready != Step::Done) return ready;
    engine::Handle<GameStateController> controller = GameStateController::Instance;
    int subscription = controller->OnGameStateChange.Subscribe(
        [&report](GameStates s) { report.states.push_back(std::string(ToString(s))); });
    Step result = PlayThroughLevel(engine, report, controller);
    if (controller) controller->OnGameStateChange.Unsubscribe(subscription);
    return result;
}

Autoplay::Outcome Autoplay::Run(engine::Engine& engine,
                                const std::function<void(const LevelReport&)>& onLevel) {
    scenes::RegisterGameScenes(engine);
    engine.LoadSceneNow(scenes::kStartupSceneIndex);
    for (int i = 0; i < options_.levels; ++i) {
        LevelReport report;
        switch (PlayLevel(engine, report)) {
        case Step::Stopped:
            return Outcome::Stopped;
        case Step::Stuck:
            engine::Log::Error(
                fmt::format("autoplay: level {} did not finish within {} s of game time",
                            report.level, options_.levelTimeout));
            return Outcome::Stuck;
        case Step::Done:
            break;
        }
        ++moments_.levelsDone;
        onLevel(report);
    }
    return Outcome::Finished;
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
