/*
 * Gives a component its own access object for the game state, held by value. The state is not
 * stored here: separate adapters reach the same controller and therefore read the same current
 * state.
 */
#pragma once
// Forwards one to one to the facade it owns.
#include "template/game_states/GameStateFacade.h"

#include <memory>

class GameStateAdapter : public Quorlan::GameStatesFactory::IGameStateFacade {
public:
    using GameStates = Quorlan::GameStatesFactory::GameStates;

    // Created together with the adapter, so the forwards below use it without a check.
    std::unique_ptr<Quorlan::GameStatesFactory::GameStateFacade> Facade =
        std::make_unique<Quorlan::GameStatesFactory::GameStateFacade>();

    GameStates GetCurrentGameState() override { return Facade->GetCurrentGameState(); }
    void ChangeGameState(GameStates newState) override { Facade->ChangeGameState(newState); }
    bool CheckGameState(GameStates checked) override { return Facade->CheckGameState(checked); }
};
