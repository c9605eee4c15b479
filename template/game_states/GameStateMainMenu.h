/*
 * State object that reports MAIN_MENU; the base class passes it to the controller.
 */
#pragma once
#include "template/game_states/GameState.h"

namespace Quorlan::GameStatesFactory {

class GameStateMainMenu : public GameState {
public:
    GameStates MyState() const override { return GameStates::MAIN_MENU; }
};

} // namespace Quorlan::GameStatesFactory
