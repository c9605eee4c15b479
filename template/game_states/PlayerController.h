#pragma once
// The game's one scene-reset component: it only logs what happens to it.
#include "engine/math/Vector.h"
#include "engine/platform/Input.h"
#include "template/game_states/SceneResetController.h"

class PlayerController : public SceneResetController {
public:
    void OnSceneReset() override;
    void OnStateChangeMainMenuCallback() override;
    void OnStateChangePlayingCallback() override;
    void OnStateChangeLevelCompleteCallback() override;
    void OnStateChangeLevelFailCallback() override;

    void InputInterpreter(engine::Vector3, engine::Vector3, engine::Vector3, engine::TouchPhase) {}
};
