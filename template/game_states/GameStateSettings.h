/*
 * State object that reports SETTINGS; the base class passes it to the controller.
 */
#pragma once
#include "template/game_states/GameState.h"

namespace Quorlan::GameStatesFactory {

class GameStateSettings : public GameState {
public:
    GameStates MyState() const override { return GameStates::SETTINGS; }
};

} // namespace Quorlan::GameStatesFactory
