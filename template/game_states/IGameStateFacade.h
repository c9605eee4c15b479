#pragma once
#include "template/game_states/GameStateFactory.h"

namespace Quorlan::GameStatesFactory {

// How game code reads, tests and requests the game state.
class IGameStateFacade {
public:
    virtual ~IGameStateFacade() = default;
    virtual GameStates GetCurrentGameState() = 0;
    virtual void ChangeGameState(GameStates newState) = 0;
    virtual bool CheckGameState(GameStates checkedGameState) = 0;
};

} // namespace Quorlan::GameStatesFactory
