/*
 * Passes a save request to the live save controller; without one, nothing is written.
 */
#include "game/economy/GameSave.h"

#include "game/save_load/SaveLoadController.h"

void GameSave::Save() {
    if (auto* controller = SaveLoadController::Instance.Get()) controller->SaveGameData();
}
