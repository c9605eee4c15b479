/*
 * Ties a component's eight state callbacks to the controller's events for as long as the component
 * lives. Start adds the subscriptions and OnDestroy removes them, so the two lists below must name
 * the same pairs of event and callback.
 */
#include "template/game_states/GameStateDependency.h"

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

// Needs a live controller, because Instance is used without a check here. The controller sets
// Instance in its OnCreate.
void GameStateDependency::Subscribe() {
    GameStateController& c = *GameStateController::Instance;
    using D = GameStateDependency;
    // The pointers name the base methods, but a call through a pointer to a virtual method reaches
    // the override of the derived class.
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
