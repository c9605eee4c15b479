/*
 * Makes PAUSE available from the factory through a static registration object.
 */
#include "template/game_states/GameStatePause.h"

namespace Quorlan::GameStatesFactory {
static const GameStateRegistration<GameStatePause> registration;
} // namespace Quorlan::GameStatesFactory
