#pragma once
// The state data asset: shared by every scene that refers to it, it is the one
// place that holds the present game state.
#include "template/game_states/GameStateFactory.h"

namespace Quorlan::GameStatesFactory {

class GameStateDataScriptable {
public:
    GameStates PrevGameState = GameStates::MAIN_MENU;
    GameStates CurrentGameState = GameStates::MAIN_MENU;
    GameStates TestGameState = GameStates::MAIN_MENU;

    // Records a change without broadcasting it.
    void ChangeState(GameStates newState) {
        PrevGameState = CurrentGameState;
        CurrentGameState = newState;
    }
    // Requests TestGameState through the factory, as game code would.
    void TestState();
};

} // namespace Quorlan::GameStatesFactory
