/*
 * Makes PLAYING available from the factory through a static registration object.
 */
#include "template/game_states/GameStatePlaying.h"

namespace Quorlan::GameStatesFactory {
static const GameStateRegistration<GameStatePlaying> registration;
} // namespace Quorlan::GameStatesFactory
