/*
 * Forwards the next-button click to the LevelManager, whose instance must exist by then.
 */
#include "game/ui/StageCompleteController.h"

#include "game/levels/LevelManager.h"

void StageCompleteController::OnLevelCompleteNextButtonClicked() {
    LevelManager::Instance->NextLevel();
}
