#pragma once
// Works on the state controller that is current: any number of facades share it.
#include "template/game_states/IGameStateFacade.h"

namespace Quorlan::GameStatesFactory {

class GameStateFacade : public IGameStateFacade {
public:
    GameStates GetCurrentGameState() override;
    void ChangeGameState(GameStates newState) override;
    bool CheckGameState(GameStates checkedGameState) override;
};

} // namespace Quorlan::GameStatesFactory
