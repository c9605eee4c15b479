/*
 * Declares the screen switcher that answers game-state callbacks and the on-screen buttons. The
 * state callbacks clear the canvases through DisableAllCanvases and reveal one through Show, while
 * the button handlers request a state change, a retry or a flip of the vibration flag. Canvas,
 * label and icon handles may stay empty, because each is tested before use.
 */
#pragma once
// Shows exactly the canvas of each new state, keeps the level label current,
// plays the state's haptic and sends the level-progression analytics events.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "template/game_states/GameStateDependency.h"

#include <string>

class UIManager : public Quorlan::GameStatesFactory::GameStateDependency {
public:
    engine::Handle<engine::Object> MainMenuCanvas;
    engine::Handle<engine::Object> GamePlayCanvas;
    engine::Handle<engine::Object> StageCompleteCanvas;
    engine::Handle<engine::Object> StageFailCanvas;
    engine::Handle<engine::Text> LevelNumberText;
    const std::string _levelStaticText = "Level ";
    // The two icons are kept opposite: with vibration on, the first is active and the second is
    // not.
    engine::Handle<engine::Object> HapticOnImageGO;
    engine::Handle<engine::Object> HapticOffImageGO;

    void OnStateChangeCallback(Quorlan::GameStatesFactory::GameStates state) override;
    void OnStateChangeMainMenuCallback() override;
    void OnStateChangePlayingCallback() override;
    void OnStateChangeLevelCompleteCallback() override;
    void OnStateChangeLevelFailCallback() override;

    void DisableAllCanvases();
    engine::Routine ShowCompleteScreenAfterWait(float waitTime);
    void OnReloadButtonClicked();
    void OnHapticButtonClicked();
    void OnWinButtonClicked();
    void OnFailButtonClicked();

private:
    static constexpr float kCompleteScreenDelay = 6.5f;
    void Show(const engine::Handle<engine::Object>& canvas);
    void ShowHapticIcons(bool vibrationOn);
};
