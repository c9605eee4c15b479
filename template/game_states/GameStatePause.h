/*
 * State object that reports PAUSE; the base class passes it to the controller.
 */
#pragma once
#include "template/game_states/GameState.h"

namespace Quorlan::GameStatesFactory {

class GameStatePause : public GameState {
public:
    GameStates MyState() const override { return GameStates::PAUSE; }
};

} // namespace Quorlan::GameStatesFactory
