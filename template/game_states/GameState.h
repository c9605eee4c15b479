#pragma once
// A game state object: asked for by the factory, used once to make its state current.
#include "template/game_states/GameStateFactory.h"

namespace Quorlan::GameStatesFactory {

class GameState {
public:
    virtual ~GameState() = default;
    virtual GameStates MyState() const = 0;
    // Hands MyState to the state controller, which records and broadcasts it.
    virtual void ChangeGameState();
};

} // namespace Quorlan::GameStatesFactory
