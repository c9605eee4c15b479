#pragma once
// Owns the start of the state machine: every load of the game scene begins
// with its request for MAIN_MENU, before its first frame.
#include "engine/core/Component.h"
#include "template/game_states/GameStateAdapter.h"

class GameStateManager : public engine::Component {
public:
    using GameStates = Quorlan::GameStatesFactory::GameStates;

    static engine::Handle<GameStateManager> Instance;

    GameStateAdapter _gameStateAdapter;

    void ChangeState(GameStates newGameState) { _gameStateAdapter.ChangeGameState(newGameState); }
    bool CheckGameState(GameStates checked) { return _gameStateAdapter.CheckGameState(checked); }
    GameStates GetCurrentGameState() { return _gameStateAdapter.GetCurrentGameState(); }

protected:
    void OnCreate() override { Instance = this; }
    void Start() override { _gameStateAdapter.ChangeGameState(GameStates::MAIN_MENU); }
};
