/*
 * Moves the game from the menu into play and tests the pointer against the interface. Once the
 * state is PLAYING, a repeated StartGame fails its check and broadcasts nothing.
 */
#include "template/game_states/InputManager.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

using Quorlan::GameStatesFactory::GameStates;

engine::Handle<InputManager> InputManager::instance;

void InputManager::StartGame() {
    if (_gameStateAdapter.CheckGameState(GameStates::MAIN_MENU))
        _gameStateAdapter.ChangeGameState(GameStates::PLAYING);
}

bool InputManager::IsPointerOverUIObject() {
    const engine::Vector2 pointer = engine::Engine::Current().GetInput().MousePosition();
    return engine::EventSystem::Current().IsPointerOverUI(pointer);
}
