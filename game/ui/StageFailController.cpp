/*
 * Forwards the retry-button click to the LevelManager, whose instance must exist by then.
 */
#include "game/ui/StageFailController.h"

#include "game/levels/LevelManager.h"

void StageFailController::OnLevelFailRetryButtonClicked() {
    LevelManager::Instance->RetryLevel();
}
