#pragma once
// The state machine's objects of a game scene: the state controller with the
// state data asset, the state manager (whose start requests the first
// MAIN_MENU), the input component and the development log.
//
// Order: the screens and every other listener go before it in the scene, so
// that they have subscribed when that first MAIN_MENU is broadcast; a listener
// started later misses it and says so in the log.
namespace engine {
class Scene;
}
namespace Quorlan::GameStatesFactory {
class GameStateController;
}
class GameStateManager;
class InputManager;
class LogManager;

namespace kit {

struct StateMachine {
    Quorlan::GameStatesFactory::GameStateController* controller = nullptr;
    GameStateManager* manager = nullptr;
    InputManager* input = nullptr;
    LogManager* log = nullptr;
};

StateMachine BuildStateMachine(engine::Scene& scene);

} // namespace kit
