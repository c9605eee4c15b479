/*
 * Turns game-state callbacks into what the player sees and feels and what analytics receives. Each
 * callback for a particular state first hides the four canvases and then shows its own, which for
 * a completed level comes only after a delay. The win, fail and reload handlers run the other way
 * and ask the state or level manager for a change. Haptics and events are skipped when their
 * singletons are absent.
 */
#include "cashier/ui/UIManager.h"

#include "cashier/ui/VibrationController.h"
#include "template/game_states/GameStateManager.h"
#include "template/levels/LevelManager.h"
#include "template/save_load/GlobalVariables.h"
#include "template/startup/EventManager.h"

using Quorlan::GameStatesFactory::GameStates;
using Progression = EventManager::ProgressionTypes;

namespace {

int LevelNumber() {
    return LevelManager::Instance->_levelNumber;
}

void SendProgression(Progression type) {
    if (auto* events = EventManager::Instance.Get())
        events->SendProgressionEvent(type, LevelNumber());
}

bool VibrationOn() {
    return GlobalVariables::GameData && GlobalVariables::GameData->Settings->Vibration;
}

void PlayHaptic(HapticKind kind) {
    if (auto* vibration = VibrationController::Instance.Get()) vibration->Haptic(kind);
}

} // namespace

void UIManager::OnStateChangeCallback(GameStates) {
    // Rebuilt from the fixed prefix each time, so level 7 gives "Level 7" with nothing left from
    // the label before.
    if (LevelNumberText) LevelNumberText->text = _levelStaticText + std::to_string(LevelNumber());
}

void UIManager::OnStateChangeMainMenuCallback() {
    DisableAllCanvases();
    Show(MainMenuCanvas);
}

void UIManager::OnStateChangePlayingCallback() {
    DisableAllCanvases();
    Show(GamePlayCanvas);
    PlayHaptic(HapticKind::SoftImpact);
    // Set again on each entry to play, since ToggleButtonVibration can change the flag without
    // touching these icons.
    ShowHapticIcons(VibrationOn());
    SendProgression(Progression::START);
}

void UIManager::OnStateChangeLevelCompleteCallback() {
    DisableAllCanvases();
    // Only the screen waits: the haptic and the COMPLETE event go out during this call, not 6.5
    // seconds later.
    StartRoutine(ShowCompleteScreenAfterWait(kCompleteScreenDelay));
    PlayHaptic(HapticKind::Success);
    SendProgression(Progression::COMPLETE);
}

void UIManager::OnStateChangeLevelFailCallback() {
    DisableAllCanvases();
    Show(StageFailCanvas);
    PlayHaptic(HapticKind::Failure);
    SendProgression(Progression::FAIL);
}

void UIManager::DisableAllCanvases() {
    for (auto* canvas : {MainMenuCanvas.Get(), GamePlayCanvas.Get(), StageCompleteCanvas.Get(),
                         StageFailCanvas.Get()})
        if (canvas) canvas->SetActive(false);
}

engine::Routine UIManager::ShowCompleteScreenAfterWait(float waitTime) {
    co_await engine::WaitForSeconds{waitTime};
    Show(StageCompleteCanvas);
}

void UIManager::OnReloadButtonClicked() {
    LevelManager::Instance->RetryLevel();
}

void UIManager::OnHapticButtonClicked() {
    auto& settings = *GlobalVariables::GameData->Settings;
    // The flag lives in the shared record that VibrationController reads before each haptic, so
    // the choice holds from the next one on.
    settings.Vibration = !settings.Vibration;
    ShowHapticIcons(settings.Vibration);
}

void UIManager::OnWinButtonClicked() {
    GameStateManager::Instance->ChangeState(GameStates::LEVEL_COMPLETE);
}

void UIManager::OnFailButtonClicked() {
    GameStateManager::Instance->ChangeState(GameStates::LEVEL_FAIL);
}

void UIManager::Show(const engine::Handle<engine::Object>& canvas) {
    if (canvas) canvas->SetActive(true);
}

void UIManager::ShowHapticIcons(bool vibrationOn) {
    if (HapticOnImageGO) HapticOnImageGO->SetActive(vibrationOn);
    if (HapticOffImageGO) HapticOffImageGO->SetActive(!vibrationOn);
}
