#pragma once
// Base of components that restore themselves when the level restarts in place.
#include "template/game_states/GameStateDependency.h"

class SceneResetController : public Quorlan::GameStatesFactory::GameStateDependency {
public:
    // Every concrete scene-reset component overrides this.
    virtual void OnSceneReset();

protected:
    void Start() override;
    void OnDestroy() override;
};
