/*
 * Ties a component to the LevelManager's OnResetScene event from Start until OnDestroy.
 */
#include "template/levels/SceneResetController.h"

#include "template/levels/LevelManager.h"

#include "engine/core/Log.h"

// Reported, not thrown: a missing override must not bring the running game down.
void SceneResetController::OnSceneReset() {
    engine::Log::Error("Not Implemented");
}

void SceneResetController::Start() {
    GameStateDependency::Start();
    // OnSceneReset is virtual, so the call through this member pointer reaches the derived class's
    // override.
    LevelManager::Instance->OnResetScene.Subscribe<SceneResetController>(
        this, &SceneResetController::OnSceneReset);
}

void SceneResetController::OnDestroy() {
    GameStateDependency::OnDestroy();
    // At teardown the manager may already be gone, and then there is nothing to unsubscribe from.
    if (auto* manager = LevelManager::Instance.Get())
        manager->OnResetScene.Unsubscribe<SceneResetController>(
            this, &SceneResetController::OnSceneReset);
}
