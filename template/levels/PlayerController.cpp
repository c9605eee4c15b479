/*
 * Turns the scene reset and the four game-state callbacks into one log line each. They go through
 * LogManager and its build type check, so a LogManager must exist before the first callback
 * arrives.
 */
#include "template/levels/PlayerController.h"

#include "template/levels/LogManager.h"

namespace {
void DevLog(const char* text) {
    LogManager::Instance->DebugLog(text);
}
} // namespace

void PlayerController::OnSceneReset() {
    DevLog("Player is being Resetting");
}
void PlayerController::OnStateChangeMainMenuCallback() {
    DevLog("Player main menu state");
}
void PlayerController::OnStateChangePlayingCallback() {
    DevLog("Player playing state");
}
void PlayerController::OnStateChangeLevelCompleteCallback() {
    DevLog("Player level complete state");
}
void PlayerController::OnStateChangeLevelFailCallback() {
    DevLog("Player level fail state");
}
