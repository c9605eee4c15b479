/*
 * State object that reports LEVEL_COMPLETE; the base class passes it to the controller.
 */
#pragma once
#include "template/game_states/GameState.h"

namespace Quorlan::GameStatesFactory {

class GameStateLevelComplete : public GameState {
public:
    GameStates MyState() const override { return GameStates::LEVEL_COMPLETE; }
};

} // namespace Quorlan::GameStatesFactory
