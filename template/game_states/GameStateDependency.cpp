#include "template/game_states/GameStateDependency.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "template/game_states/GameState.h"
#include "template/game_states/GameStateController.h"

namespace Quorlan::GameStatesFactory {

// A derived class that overrides Start or OnDestroy has to call this version too, or its callbacks
// are never connected or never removed.
void GameStateDependency::Start() {
    Subscribe();
}
void GameStateDependency::OnDestroy() {
    Unsubscribe();
}

namespace {

// Says so when a listener cannot hear what it listens for: no controller in
// its scene, or one that broadcast its first state before the listener started
// (in the same frame, so the listener was built after the state machine; one
// activated in a later frame joins late on purpose). False without a controller.
bool CheckListenerAssembly(const engine::Object& listener, const GameStateController* c) {
    if (!c) {
        engine::Log::Error("State listener " + listener.name +
                           " has no state controller to subscribe to: it hears no state "
                           "change (its scene needs the state machine, built before it)");
        return false;
    }
    if (c->FirstBroadcastFrame() == engine::Time::FrameCount())
        engine::Log::Error("State listener " + listener.name + " started after the first " +
                           std::string(ToString(c->FirstBroadcastState())) +
                           " broadcast and missed it: build it before the state machine");
    return true;
}

} // namespace

void GameStateDependency::Subscribe() {
    if (!CheckListenerAssembly(gameObject(), GameStateController::Instance.Get())) return;
    GameStateController& c = *GameStateController::Instance;
    using D = GameStateDependency;
    c.OnGameStateChange.Subscribe<D>(this, &D::OnStateChangeCallback);
    c.OnGameStateChangeMainMenu.Subscribe<D>(this, &D::OnStateChangeMainMenuCallback);
    c.OnGameStateChangePlaying.Subscribe<D>(this, &D::OnStateChangePlayingCallback);
    c.OnGameStateChangeLevelComplete.Subscribe<D>(this, &D::OnStateChangeLevelCompleteCallback);
    c.OnGameStateChangeLevelFail.Subscribe<D>(this, &D::OnStateChangeLevelFailCallback);
    c.OnGameStateChangeFinalMomentum.Subscribe<D>(this, &D::OnStateChangeFinalMomentumCallback);
    c.OnGameStateChangePause.Subscribe<D>(this, &D::OnStateChangePauseCallback);
    c.OnGameStateChangeSettings.Subscribe<D>(this, &D::OnStateChangeSettingsCallback);
}

void GameStateDependency::Unsubscribe() {
    // The controller may already be gone when the whole engine shuts down.
    GameStateController* c = GameStateController::Instance.Get();
    if (!c) return;
    using D = GameStateDependency;
    // Each line undoes its counterpart in Subscribe; a new event needs a line in both methods.
    c->OnGameStateChange.Unsubscribe<D>(this, &D::OnStateChangeCallback);
    c->OnGameStateChangeMainMenu.Unsubscribe<D>(this, &D::OnStateChangeMainMenuCallback);
    c->OnGameStateChangePlaying.Unsubscribe<D>(this, &D::OnStateChangePlayingCallback);
    c->OnGameStateChangeLevelComplete.Unsubscribe<D>(this, &D::OnStateChangeLevelCompleteCallback);
    c->OnGameStateChangeLevelFail.Unsubscribe<D>(this, &D::OnStateChangeLevelFailCallback);
    c->OnGameStateChangeFinalMomentum.Unsubscribe<D>(this, &D::OnStateChangeFinalMomentumCallback);
    c->OnGameStateChangePause.Unsubscribe<D>(this, &D::OnStateChangePauseCallback);
    c->OnGameStateChangeSettings.Unsubscribe<D>(this, &D::OnStateChangeSettingsCallback);
}

} // namespace Quorlan::GameStatesFactory
