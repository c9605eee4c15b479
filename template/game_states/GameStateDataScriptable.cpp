/*
 * Sends TestGameState through the factory and on to the controller; an unclaimed state is ignored.
 */
#include "template/game_states/GameStateDataScriptable.h"

#include "template/game_states/GameState.h"

namespace Quorlan::GameStatesFactory {

void GameStateDataScriptable::TestState() {
    if (auto state = GameStateFactory::GetGameState(TestGameState)) state->ChangeGameState();
}

} // namespace Quorlan::GameStatesFactory
