/*
 * Makes FINAL_MOMENTUM available from the factory through a static registration object.
 */
#include "template/game_states/GameStateFinalMomentum.h"

static const Quorlan::GameStatesFactory::GameStateRegistration<GameStateFinalMomentum> registration;
