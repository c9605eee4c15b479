/*
 * Polls the input of the current engine on each Update and turns four key presses into requests to
 * the level and game state managers. The tests run in the order R, N, F, W, so F and W pressed
 * together request LEVEL_FAIL first and LEVEL_COMPLETE last.
 */
#include "template/devtools/TestLogic.h"

#include "engine/core/Engine.h"
#include "template/game_states/GameStateManager.h"
#include "template/levels/LevelManager.h"

using engine::Key;
using Quorlan::GameStatesFactory::GameStates;

void TestLogic::Update() {
    const auto& input = engine::Engine::Current().GetInput();
    if (input.GetKeyDown(Key::R)) LevelManager::Instance->ResetTheScene();
    if (input.GetKeyDown(Key::N)) LevelManager::Instance->NextLevel();
    if (input.GetKeyDown(Key::F)) GameStateManager::Instance->ChangeState(GameStates::LEVEL_FAIL);
    if (input.GetKeyDown(Key::W))
        GameStateManager::Instance->ChangeState(GameStates::LEVEL_COMPLETE);
}
