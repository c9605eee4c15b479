/*
 * Puts the state machine's components into a scene and hands back pointers to them; the state data
 * is one asset shared by each scene built this way.
 */
#include "template/kit/StateMachine.h"

#include "engine/core/Scene.h"
#include "template/game_states/GameStateController.h"
#include "template/game_states/GameStateManager.h"
#include "template/game_states/InputManager.h"
#include "template/levels/LogManager.h"

namespace kit {
namespace {

// The state data asset outlives scenes, as project data does.
std::shared_ptr<Quorlan::GameStatesFactory::GameStateDataScriptable> KeptStateData() {
    // Made on the first call; later calls return the same asset, so a reloaded scene gets it as
    // the last one left it.
    static auto asset = std::make_shared<Quorlan::GameStatesFactory::GameStateDataScriptable>();
    return asset;
}

} // namespace

StateMachine BuildStateMachine(engine::Scene& scene) {
    StateMachine parts;
    engine::Object* states = scene.CreateObject("GameStates");
    parts.controller = states->AddComponent<Quorlan::GameStatesFactory::GameStateController>();
    parts.controller->GameStateData = KeptStateData();
    // Added once the controller has its data, because this component's start already requests a
    // state.
    parts.manager = states->AddComponent<GameStateManager>();
    parts.input = scene.CreateObject("InputManager")->AddComponent<InputManager>();
    parts.log = scene.CreateObject("LogManager")->AddComponent<LogManager>();
    return parts;
}

} // namespace kit
