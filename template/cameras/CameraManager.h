#pragma once
// The scene's camera authority: which set-up the game uses, game states
// turned into camera states announced to every rig, and the free camera's
// input entry.
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/math/Vector.h"
#include "template/cameras/CameraState.h"
#include "template/game_states/GameStateDependency.h"

#include <cstdint>
#include <functional>

class CameraParentController;

class CameraManager : public Quorlan::GameStatesFactory::GameStateDependency {
public:
    enum class CameraTypes : std::uint8_t { FREE_CAMERA = 0, TARGET_CAMERA = 1 };
    using StateChange = engine::Event<::CameraState>;

    static engine::Handle<CameraManager> Instance;
    static StateChange OnCameraStateChange;

private:
    ::CameraState _cameraState = ::CameraState::MainMenu;

public:
    engine::Handle<engine::Object> FreeCamera;
    engine::Handle<engine::Object> TargetCamera;
    // The camera-settings panel's SetCameraValues, run before the first frame
    // so the stored placement reaches the live camera; wired by the scene.
    std::function<void()> CameraSettings;

private:
    int _previousTouchCount = 0;

public:
    CameraTypes CameraType = CameraTypes::TARGET_CAMERA;

private:
    engine::Handle<CameraParentController> _freeCameraScript;

public:
    // Content switch: feed the free camera from the real touches every frame
    // (one finger pans, two pinch) while CameraType is FREE_CAMERA. The game
    // itself leaves it off.
    bool FeedFreeCameraFromTouches = false;

    ::CameraState CameraState() const { return _cameraState; }
    // Stores the state and announces it to every rig, also when unchanged.
    void SetCameraState(::CameraState state);

    // One call per frame: the previous touch count carries over between calls.
    void CameraInput(engine::TouchPhase touchPhase, engine::Vector3 mousePosition, bool zoomInput);
    void ActivateDeactivateCamera(CameraTypes camType);

    int PreviousTouchCount() const { return _previousTouchCount; }

    void OnStateChangeMainMenuCallback() override;
    void OnStateChangePlayingCallback() override;
    void OnStateChangeLevelCompleteCallback() override;
    void OnStateChangeLevelFailCallback() override;
    void OnStateChangeFinalMomentumCallback() override;

protected:
    void OnCreate() override { Instance = this; }
    void Start() override;
    void Update() override;

private:
    void FeedFromTouches();
};
