/*
 * Starts play through the game state adapter, but only from the main menu; in another state
 * StartGame changes nothing.
 */
#include "game/game_states/InputManager.h"

using Quorlan::GameStatesFactory::GameStates;

engine::Handle<InputManager> InputManager::instance;

void InputManager::StartGame() {
    if (_gameStateAdapter.CheckGameState(GameStates::MAIN_MENU))
        _gameStateAdapter.ChangeGameState(GameStates::PLAYING);
}

bool InputManager::IsPointerOverUIObject() {
    return false;
}
