/*
 * Makes MAIN_MENU available from the factory through a static registration object.
 */
#include "template/game_states/GameStateMainMenu.h"

namespace Quorlan::GameStatesFactory {
static const GameStateRegistration<GameStateMainMenu> registration;
} // namespace Quorlan::GameStatesFactory
