/*
 * Hands the click to the level manager, whose instance must already exist.
 */
#include "cashier/ui/StageCompleteController.h"

#include "template/levels/LevelManager.h"

void StageCompleteController::OnLevelCompleteNextButtonClicked() {
    LevelManager::Instance->NextLevel();
}
