/*
 * Reads the current state from the controller's data asset and requests changes through the
 * factory.
 */
#include "template/game_states/GameStateFacade.h"

#include "template/game_states/GameState.h"
#include "template/game_states/GameStateController.h"

namespace Quorlan::GameStatesFactory {

GameStates GameStateFacade::GetCurrentGameState() {
    return GameStateController::Instance->GameStateData->CurrentGameState;
}

void GameStateFacade::ChangeGameState(GameStates newState) {
    // The fresh state object lives just long enough to pass its state to the controller. If no
    // class claims newState, nothing is recorded or broadcast.
    if (auto state = GameStateFactory::GetGameState(newState)) state->ChangeGameState();
}

bool GameStateFacade::CheckGameState(GameStates checkedGameState) {
    return GetCurrentGameState() == checkedGameState;
}

} // namespace Quorlan::GameStatesFactory
