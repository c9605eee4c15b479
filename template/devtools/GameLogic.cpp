/*
 * Enters the main menu at start and then maps key presses to game states. The letter keys ask the
 * state object itself to change, while Space goes through the facade, which Start must have
 * created by then.
 */
#include "template/devtools/GameLogic.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "template/game_states/GameState.h"
#include "template/game_states/GameStateFacade.h"

using namespace Quorlan::GameStatesFactory;
using engine::Key;

namespace {
void RequestDirectly(GameStates state) {
    if (auto s = GameStateFactory::GetGameState(state)) s->ChangeGameState();
}
} // namespace

void GameLogic::Start() {
    RequestDirectly(GameStates::MAIN_MENU);
    // The member hides the type of the same name inside this class, hence the qualified name.
    GameStateFacade = std::make_unique<Quorlan::GameStatesFactory::GameStateFacade>();
}

void GameLogic::Update() {
    const auto& input = engine::Engine::Current().GetInput();
    // The chain handles one key per frame, the earlier branch winning.
    if (input.GetKeyDown(Key::A))
        RequestDirectly(GameStates::MAIN_MENU);
    else if (input.GetKeyDown(Key::B))
        RequestDirectly(GameStates::PLAYING);
    else if (input.GetKeyDown(Key::C))
        RequestDirectly(GameStates::LEVEL_COMPLETE);
    else if (input.GetKeyDown(Key::D))
        RequestDirectly(GameStates::LEVEL_FAIL);
    else if (input.GetKeyDown(Key::Space)) {
        // Logged before the change, so it shows the state being left.
        engine::Log::Info(ToString(GameStateFacade->GetCurrentGameState()));
        GameStateFacade->ChangeGameState(GameStates::PLAYING);
    }
}
