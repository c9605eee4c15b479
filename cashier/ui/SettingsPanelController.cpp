/*
 * Moves between the settings panels by hiding all of them and then showing one, so that two are
 * never open together. Game state is requested only on opening the main panel and on closing it
 * without a reload; moves to and from sub-panels leave it alone. The level field raises
 * ReloadTheScene on an edit, and closing the main panel acts on it.
 */
#include "cashier/ui/SettingsPanelController.h"

#include "cashier/ui/CameraSettings.h"
#include "engine/core/Engine.h"
#include "template/levels/LevelManager.h"
#include "template/save_load/GlobalVariables.h"
#include "template/save_load/SaveLoadController.h"

using Quorlan::GameStatesFactory::GameStates;

void SettingsPanelController::Start() {
    GameStateAdapter = std::make_unique<::GameStateAdapter>();
}

// Creates the adapter on demand, so a request made before Start also works.
void SettingsPanelController::RequestState(GameStates state) {
    if (!GameStateAdapter) GameStateAdapter = std::make_unique<::GameStateAdapter>();
    GameStateAdapter->ChangeGameState(state);
}

// An unassigned panel is skipped, so a scene may leave some out.
void SettingsPanelController::Show(const engine::Handle<engine::Object>& panel) {
    if (panel) panel->SetActive(true);
}

// The game-play canvas is not in this list: opening and closing the settings switch it separately.
void SettingsPanelController::DisableAllPanels() {
    for (auto* panel : {SettingsPanel.Get(), CameraSettingsPanel.Get(),
                        ControlSettingsCountPanel.Get(), ControlSettingsAmountPanel.Get(),
                        ControlSettingsPointsPanel.Get(), ControlSettingsPricePanel.Get()})
        if (panel) panel->SetActive(false);
}

void SettingsPanelController::OnSettingsButtonClicked() {
    DisableAllPanels();
    if (GamePlayCanvas) GamePlayCanvas->SetActive(false);
    Show(SettingsPanel);
    RequestState(GameStates::SETTINGS);
}

void SettingsPanelController::OnSettingsButtonClosed() {
    DisableAllPanels();
    Show(GamePlayCanvas);
    // Either PLAYING is requested or the level is loaded, never both. Here the panel itself asks
    // for no state when it reloads.
    if (!ReloadTheScene) {
        // Whatever the state was before the panel opened.
        RequestState(GameStates::PLAYING);
        return;
    }
    // Cleared before the load, so that one edit causes one reload and the next close simply
    // resumes play.
    ReloadTheScene = false;
    if (LevelManager::Instance) LevelManager::Instance->LoadLevelManually(-1);
}

void SettingsPanelController::OnCameraSettingsButtonClicked() {
    DisableAllPanels();
    Show(CameraSettingsPanel);
}

void SettingsPanelController::OnControlSettingsCountButtonClicked() {
    DisableAllPanels();
    Show(ControlSettingsCountPanel);
}

void SettingsPanelController::OnControlSettingsAmountButtonClicked() {
    DisableAllPanels();
    Show(ControlSettingsAmountPanel);
}

void SettingsPanelController::OnControlSettingsPointsButtonClicked() {
    DisableAllPanels();
    Show(ControlSettingsPointsPanel);
}

void SettingsPanelController::OnControlSettingsPriceButtonClicked() {
    DisableAllPanels();
    Show(ControlSettingsPricePanel);
}

// Closing a sub-panel leads back to the main panel, not to the game, so a pending reload waits
// until that one is closed too.
void SettingsPanelController::OnCameraSettingsPanelClosed() {
    DisableAllPanels();
    Show(SettingsPanel);
}

void SettingsPanelController::OnControllSettingsPanelClosed() {
    DisableAllPanels();
    Show(SettingsPanel);
}

void SettingsPanelController::OnCameraSettingsResetButtonClicked() {
    if (!CameraSettings) return;
    CameraSettings->ResetCameraSettings();
    CameraSettings->SetCameraValues();
}

// The scene load comes last, after both resets. The camera settings are optional: without them the
// progress is still reset and the scene loaded.
void SettingsPanelController::OnResetGameButtonClicked() {
    DisableAllPanels();
    if (CameraSettings) CameraSettings->ResetCameraSettings();
    if (auto* save = SaveLoadController::Instance.Get()) save->ResetAllProgress();
    if (CameraSettings) CameraSettings->SetCameraValues();
    engine::SceneManager::LoadScene("GameScene");
}
