/*
 * Passes the state that the concrete class reports through MyState to the current
 * GameStateController.
 */
#include "template/game_states/GameState.h"

#include "template/game_states/GameStateController.h"

namespace Quorlan::GameStatesFactory {

void GameState::ChangeGameState() {
    GameStateController::Instance->InvokeOnGameStateChange(MyState());
}

} // namespace Quorlan::GameStatesFactory
