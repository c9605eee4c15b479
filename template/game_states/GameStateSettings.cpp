/*
 * Makes SETTINGS available from the factory through a static registration object.
 */
#include "template/game_states/GameStateSettings.h"

namespace Quorlan::GameStatesFactory {
static const GameStateRegistration<GameStateSettings> registration;
} // namespace Quorlan::GameStatesFactory
