#pragma once
// The developer tuning screen's navigation: a flat stack of one main settings
// panel and five sub-panels over the game-play screen. Opening it requests
// SETTINGS; closing it requests PLAYING, or reloads at the typed level.
#include "engine/core/Component.h"
#include "template/game_states/GameStateAdapter.h"

#include <functional>
#include <memory>

class CameraSettings;

class SettingsPanelController : public engine::Component {
public:
    engine::Handle<engine::Object> GamePlayCanvas;
    engine::Handle<engine::Object> SettingsPanel;
    engine::Handle<engine::Object> CameraSettingsPanel;
    engine::Handle<engine::Object> ControlSettingsCountPanel;
    engine::Handle<engine::Object> ControlSettingsAmountPanel;
    engine::Handle<engine::Object> ControlSettingsPointsPanel;
    engine::Handle<engine::Object> ControlSettingsPricePanel;
    engine::Handle<::CameraSettings> CameraSettings;
    bool ReloadTheScene = false;
    std::unique_ptr<::GameStateAdapter> GameStateAdapter;

    void DisableAllPanels();
    void OnSettingsButtonClicked();
    void OnSettingsButtonClosed();
    void OnCameraSettingsButtonClicked();
    void OnControlSettingsCountButtonClicked();
    void OnControlSettingsAmountButtonClicked();
    void OnControlSettingsPointsButtonClicked();
    void OnControlSettingsPriceButtonClicked();
    void OnCameraSettingsPanelClosed();
    void OnControllSettingsPanelClosed();
    void OnCameraSettingsResetButtonClicked();
    void OnResetGameButtonClicked();

protected:
    void Start() override;

private:
    void Show(const engine::Handle<engine::Object>& panel);
    void RequestState(Quorlan::GameStatesFactory::GameStates state);
};
