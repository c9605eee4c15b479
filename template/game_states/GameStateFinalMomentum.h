#pragma once
// Declared outside the factory's namespace; it registers like every other state class.
#include "template/game_states/GameState.h"

class GameStateFinalMomentum : public Quorlan::GameStatesFactory::GameState {
public:
    Quorlan::GameStatesFactory::GameStates MyState() const override {
        return Quorlan::GameStatesFactory::GameStates::FINAL_MOMENTUM;
    }
};
