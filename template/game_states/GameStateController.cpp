/*
 * Records each state change and announces it. InvokeOnGameStateChange notes the first broadcast,
 * updates the data asset, then fires the general event and the one SpecificEvent picks.
 */
#include "template/game_states/GameStateController.h"

#include "engine/core/Time.h"

namespace Quorlan::GameStatesFactory {

engine::Handle<GameStateController> GameStateController::Instance;

void GameStateController::InvokeOnGameStateChange(GameStates state) {
    // Set only once, so later broadcasts leave the first frame and state as they were.
    if (!firstBroadcastFrame_) {
        firstBroadcastFrame_ = engine::Time::FrameCount();
        firstBroadcastState_ = state;
    }
    // Recorded before any event fires, so listeners that read the asset find the new state there.
    GameStateData->ChangeState(state);
    OnGameStateChange.Invoke(state);
    if (auto* specific = SpecificEvent(state)) specific->Invoke();
}

engine::Event<>* GameStateController::SpecificEvent(GameStates state) {
    switch (state) {
    case GameStates::MAIN_MENU:
        return &OnGameStateChangeMainMenu;
    case GameStates::PLAYING:
        return &OnGameStateChangePlaying;
    case GameStates::LEVEL_COMPLETE:
        return &OnGameStateChangeLevelComplete;
    case GameStates::LEVEL_FAIL:
        return &OnGameStateChangeLevelFail;
    case GameStates::FINAL_MOMENTUM:
        return &OnGameStateChangeFinalMomentum;
    case GameStates::PAUSE:
        return &OnGameStateChangePause;
    case GameStates::SETTINGS:
        return &OnGameStateChangeSettings;
    }
    // A value outside the enum ends here, so only the general event announces it.
    return nullptr;
}

} // namespace Quorlan::GameStatesFactory
