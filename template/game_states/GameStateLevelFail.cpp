/*
 * Makes LEVEL_FAIL available from the factory through a static registration object.
 */
#include "template/game_states/GameStateLevelFail.h"

namespace Quorlan::GameStatesFactory {
static const GameStateRegistration<GameStateLevelFail> registration;
} // namespace Quorlan::GameStatesFactory
