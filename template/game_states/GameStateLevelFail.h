/*
 * State object that reports LEVEL_FAIL; the base class passes it to the controller.
 */
#pragma once
#include "template/game_states/GameState.h"

namespace Quorlan::GameStatesFactory {

class GameStateLevelFail : public GameState {
public:
    GameStates MyState() const override { return GameStates::LEVEL_FAIL; }
};

} // namespace Quorlan::GameStatesFactory
