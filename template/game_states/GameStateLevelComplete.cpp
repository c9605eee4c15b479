/*
 * Makes LEVEL_COMPLETE available from the factory through a static registration object.
 */
#include "template/game_states/GameStateLevelComplete.h"

namespace Quorlan::GameStatesFactory {
static const GameStateRegistration<GameStateLevelComplete> registration;
} // namespace Quorlan::GameStatesFactory
