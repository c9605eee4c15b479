#pragma once
// The game's one scene-reset component: it only logs what happens to it.
#include "engine/core/Input.h"
#include "engine/math/Vector.h"
#include "template/levels/SceneResetController.h"

class PlayerController : public SceneResetController {
public:
    void OnSceneReset() override;
    void OnStateChangeMainMenuCallback() override;
    void OnStateChangePlayingCallback() override;
    void OnStateChangeLevelCompleteCallback() override;
    void OnStateChangeLevelFailCallback() override;

    void InputInterpreter(engine::Vector3, engine::Vector3, engine::Vector3, engine::TouchPhase) {}
};
