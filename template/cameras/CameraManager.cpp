/*
 * Turns game-state callbacks into camera states, and touches into gestures for the free camera.
 * The callbacks end in SetCameraState, which raises the static event that SmoothCamera rigs
 * subscribe to. Touches take another path: with the feed switched on, Update calls
 * FeedFromTouches, which passes one phase to CameraInput, and that picks pan, pinch or zoom on the
 * CameraParentController found in Start. CameraInput relies on the touch count of its previous
 * call to tell a new gesture from a running one.
 */
#include "template/cameras/CameraManager.h"

#include "engine/core/Engine.h"
#include "template/cameras/CameraParentController.h"

engine::Handle<CameraManager> CameraManager::Instance;
CameraManager::StateChange CameraManager::OnCameraStateChange;

void CameraManager::SetCameraState(::CameraState state) {
    _cameraState = state;
    // The state is stored before this, so a handler that reads CameraState() during the
    // announcement already gets the new value.
    if (OnCameraStateChange.Count() > 0) OnCameraStateChange.Invoke(state);
}

void CameraManager::Start() {
    GameStateDependency::Start();
    _freeCameraScript = engine::FindObjectOfType<CameraParentController>();
    // Calling an empty std::function throws, so a scene that wires no settings panel skips the
    // call.
    if (CameraSettings) CameraSettings();
}

void CameraManager::OnStateChangeMainMenuCallback() {
    SetCameraState(::CameraState::MainMenu);
}
void CameraManager::OnStateChangePlayingCallback() {
    SetCameraState(::CameraState::Running);
}
void CameraManager::OnStateChangeFinalMomentumCallback() {
    SetCameraState(::CameraState::FinalMomentum);
}
void CameraManager::OnStateChangeLevelCompleteCallback() {
    SetCameraState(::CameraState::Complete);
}
void CameraManager::OnStateChangeLevelFailCallback() {
    SetCameraState(::CameraState::Fail);
}

void CameraManager::CameraInput(engine::TouchPhase touchPhase, engine::Vector3 /*mousePosition*/,
                                bool zoomInput) {
    if (CameraType != CameraTypes::FREE_CAMERA || !_freeCameraScript) return;
    const engine::Input& input = engine::Engine::Current().GetInput();
    const int touchCount = input.TouchCount();
    // A change in the number of fingers starts the gesture afresh, so a pan or
    // a pinch takes new reference positions instead of jumping.
    if (touchCount >= 2) {
        // When a second finger joins the first, the previous count is 1, so Began is sent whatever
        // phase came in; the next two-finger call passes its own phase through.
        auto phase = _previousTouchCount == 2 ? touchPhase : engine::TouchPhase::Began;
        _freeCameraScript->InputInterpretor(input.GetTouch(0).position, input.GetTouch(1).position,
                                            phase);
    } else if (zoomInput) {
        _freeCameraScript->ZoomFull(engine::Vector3(input.MousePosition(), 0));
    } else {
        auto phase = _previousTouchCount == touchCount ? touchPhase : engine::TouchPhase::Began;
        _freeCameraScript->MoveWithTouch(phase);
    }
    _previousTouchCount = touchCount;
}

void CameraManager::ActivateDeactivateCamera(CameraTypes camType) {
    if (camType == CameraTypes::FREE_CAMERA) {
        if (TargetCamera) TargetCamera->SetActive(false);
        if (FreeCamera) FreeCamera->SetActive(true);
    } else if (CameraType == CameraTypes::TARGET_CAMERA) {
        if (FreeCamera) FreeCamera->SetActive(false);
        if (TargetCamera) TargetCamera->SetActive(true);
    }
}

void CameraManager::Update() {
    if (FeedFreeCameraFromTouches && CameraType == CameraTypes::FREE_CAMERA) FeedFromTouches();
}

namespace {
// One phase for a two-finger gesture: a new finger begins it, a lifted one
// ends it, any movement moves it.
engine::TouchPhase Combined(engine::TouchPhase a, engine::TouchPhase b) {
    using P = engine::TouchPhase;
    auto either = [&](P p) { return a == p || b == p; };
    // The order settles mixed pairs: a finger landing while the other lifts counts as Began, so
    // the pinch takes a new reference distance.
    if (either(P::Began)) return P::Began;
    if (either(P::Ended) || either(P::Canceled)) return P::Ended;
    if (either(P::Moved)) return P::Moved;
    return P::Stationary;
}
} // namespace

void CameraManager::FeedFromTouches() {
    const engine::Input& input = engine::Engine::Current().GetInput();
    engine::TouchPhase phase = engine::TouchPhase::Ended; // no finger: nothing to pan
    if (input.TouchCount() == 1) phase = input.GetTouch(0).phase;
    if (input.TouchCount() >= 2) phase = Combined(input.GetTouch(0).phase, input.GetTouch(1).phase);
    // The false keeps this path away from ZoomFull; one finger or none goes to the pan, two or
    // more to the pinch.
    CameraInput(phase, engine::Vector3(input.MousePosition(), 0), false);
}
