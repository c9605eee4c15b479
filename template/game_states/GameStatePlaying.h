/*
 * State object that reports PLAYING; the base class passes it to the controller.
 */
#pragma once
#include "template/game_states/GameState.h"

namespace Quorlan::GameStatesFactory {

class GameStatePlaying : public GameState {
public:
    GameStates MyState() const override { return GameStates::PLAYING; }
};

} // namespace Quorlan::GameStatesFactory
