#pragma once
// Base of every component that reacts to state changes. Before its first frame
// it subscribes all eight callbacks to the state controller; when destroyed it
// removes them again. Derived classes override only the callbacks they need.
#include "engine/core/Component.h"
#include "template/game_states/GameStateFactory.h"

namespace Quorlan::GameStatesFactory {

class GameStateDependency : public engine::Component {
public:
    virtual void OnStateChangeCallback(GameStates /*state*/) {}
    virtual void OnStateChangeMainMenuCallback() {}
    virtual void OnStateChangePlayingCallback() {}
    virtual void OnStateChangeLevelCompleteCallback() {}
    virtual void OnStateChangeLevelFailCallback() {}
    virtual void OnStateChangeFinalMomentumCallback() {}
    virtual void OnStateChangePauseCallback() {}
    virtual void OnStateChangeSettingsCallback() {}

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
};

} // namespace Quorlan::GameStatesFactory
