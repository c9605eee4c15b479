#pragma once
// The hub of state changes: records each change in the state data asset, then
// broadcasts it, first to everyone with the new state, then to the listeners
// of that one state.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "template/game_states/GameState.h"
#include "template/game_states/GameStateDataScriptable.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Quorlan::GameStatesFactory {

class GameStateController : public engine::Component {
public:
    static engine::Handle<GameStateController> Instance;

    std::shared_ptr<GameStateDataScriptable> GameStateData;
    engine::Event<GameStates> OnGameStateChange;
    engine::Event<> OnGameStateChangeMainMenu;
    engine::Event<> OnGameStateChangePlaying;
    engine::Event<> OnGameStateChangeLevelComplete;
    engine::Event<> OnGameStateChangeLevelFail;
    engine::Event<> OnGameStateChangeFinalMomentum;
    engine::Event<> OnGameStateChangePause;
    engine::Event<> OnGameStateChangeSettings;
    std::unique_ptr<GameState> CurrentGameState; // declared, not maintained

    void InvokeOnGameStateChange(GameStates state);
    // The event that only the listeners of `state` hear; none for unknown values.
    engine::Event<>* SpecificEvent(GameStates state);

    // The frame of this controller's first broadcast, when there was one: a
    // listener that subscribes in that same frame started after it, too late.
    std::optional<uint64_t> FirstBroadcastFrame() const { return firstBroadcastFrame_; }
    GameStates FirstBroadcastState() const { return firstBroadcastState_; }

protected:
    void OnCreate() override { Instance = this; }

private:
    std::optional<uint64_t> firstBroadcastFrame_;
    GameStates firstBroadcastState_ = GameStates::MAIN_MENU;
};

} // namespace Quorlan::GameStatesFactory
