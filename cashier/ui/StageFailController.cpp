/*
 * Hands the click to the level manager, whose instance must already exist.
 */
#include "cashier/ui/StageFailController.h"

#include "template/levels/LevelManager.h"

void StageFailController::OnLevelFailRetryButtonClicked() {
    LevelManager::Instance->RetryLevel();
}
