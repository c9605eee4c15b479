/*
 * Turns gesture phases into movement of the free camera's parent and zoom of the CameraFollow
 * below it. A Began call must open each pan or pinch, since it records the reference that later
 * Moved or Stationary calls are measured against and then advance. Panning moves this object's own
 * transform, at a speed set from the zoom when the pan starts. Pinching and the zoom toggle leave
 * the zoom itself to CameraFollow, and without that component both gestures do nothing.
 */
#include "template/cameras/CameraParentController.h"

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "template/cameras/CameraFollow.h"
#include "template/save_load/GlobalVariables.h"
#include "template/utility/PointerPick.h"

using engine::TouchPhase;

void CameraParentController::Start() {
    GameStateDependency::Start();
    _cameraFollow = GetComponentInChildren<CameraFollow>();
}

void CameraParentController::OnStateChangeCallback(Quorlan::GameStatesFactory::GameStates state) {
    // Any state other than SETTINGS clears the flag again; MoveWithTouch ignores the finger while
    // it is set.
    IsSettingsPanelEnable = state == Quorlan::GameStatesFactory::GameStates::SETTINGS;
}

engine::Vector2 CameraParentController::PointerPosition() {
    return engine::Engine::Current().GetInput().MousePosition();
}

void CameraParentController::MoveWithTouch(TouchPhase touchPhase) {
    if (IsSettingsPanelEnable || !_cameraFollow) return;
    if (touchPhase == TouchPhase::Began) {
        _currentTouchPosition = _prevTouchPosition = PointerPosition();
        // The factor is taken once per pan, so the drag keeps one speed until the next Began.
        SetMoveFactor();
        return;
    }
    if (touchPhase != TouchPhase::Moved && touchPhase != TouchPhase::Stationary) return;

    _currentTouchPosition = PointerPosition();
    const engine::Vector2 delta = _currentTouchPosition - _prevTouchPosition;
    // Since the reference stays put, movements too small to count add up over the calls until they
    // pass the threshold.
    if (glm::dot(delta, delta) < 1e-10f) return; // keeps the reference position
    _positionDifferenceTouch = delta;
    // Both directions scale by the width, so a drag pans alike either way.
    const float width = static_cast<float>(engine::Screen::Width());
    // With a factor of 20 on a screen 1000 pixels wide, a drag of 50 pixels to the right gives x =
    // 50 * 20 / 1000 = 1.
    _positionDifferenceTransform =
        engine::Vector3(delta.x * _moveFactor / width, 0, delta.y * _moveFactor / width);

    // The scene moves with the finger, so the rig moves against it.
    const engine::Transform& camera = _cameraFollow->transform();
    engine::Transform& self = transform();
    self.SetPosition(self.Position() - _positionDifferenceTransform.x * camera.Right());
    const engine::Vector3 forward = camera.Forward();
    // Dropping y keeps the pan level. The vector is not brought back to unit length, so a camera
    // pitched 60 degrees down moves half as far for a vertical drag as for an equal horizontal
    // one.
    _cameraForwardDirection = engine::Vector3(forward.x, 0, forward.z);
    self.SetPosition(self.Position() - _positionDifferenceTransform.z * _cameraForwardDirection);
    _prevTouchPosition = _currentTouchPosition;
}

void CameraParentController::SetMoveFactor() {
    const auto& data = GlobalVariables::GameData;
    // Without loaded settings the factor keeps its last value, at first the one set in the editor.
    if (!data || !data->Settings) return;
    const float max = _cameraFollow->ZoomMaxValue();
    // The current zoom offset as a share of its maximum: an offset of 5 out of 10 gives 0.5, which
    // with limits of 10 and 30 makes the factor 20. A maximum of zero counts as fully zoomed in,
    // which avoids the division.
    const float zoomed = max != 0 ? _cameraFollow->ZoomOutOffsetCurrent() / max : 0;
    _moveFactor =
        engine::math::Lerp(data->Settings->CameraMoveMin, data->Settings->CameraMoveMax, zoomed);
}

void CameraParentController::InputInterpretor(engine::Vector2 firstTouchPosition,
                                              engine::Vector2 secondTouchPosition,
                                              TouchPhase touchPhase) {
    if (!_cameraFollow) return;
    const float d = glm::distance(firstTouchPosition, secondTouchPosition);
    if (touchPhase == TouchPhase::Began) {
        _prevTouchesDistance = _currentTouchesDistance = d;
        _cameraFollow->SetIsFirstPinch(true);
        return;
    }
    if (touchPhase != TouchPhase::Moved && touchPhase != TouchPhase::Stationary) return;
    // A previous distance of zero, as ResetThePreviousTouchesDistance leaves it, gives a step of
    // 0, and this distance becomes the new reference. Otherwise, fingers closing from 400 to 265
    // pixels on a screen 1080 high give 135 * 4 / 1080 = 0.5.
    _currentTouchesDistance = d;
    // Closing fingers zoom out; a quarter screen height of spacing is the whole range.
    const float step = _prevTouchesDistance == 0 ? 0
                                                 : (_prevTouchesDistance - d) * _pinchFactor /
                                                       static_cast<float>(engine::Screen::Height());
    _pinchResultvalue = step;
    ZoomOutPartial(step);
    _prevTouchesDistance = _currentTouchesDistance;
}

void CameraParentController::ZoomOutPartial(float value) {
    if (!_cameraFollow) return;
    CameraFollow& follow = *_cameraFollow;
    const float max = follow.ZoomMaxValue();
    const float ratio = max != 0 ? follow.ZoomOutOffsetCurrent() / max : 0;
    follow.ZoomOutCurrentValue = ratio;
    // The first step of a pinch starts from within 0 to 1 even if the zoom lies outside it: at a
    // ratio of 1.4, a step of -0.1 asks for 0.9 instead of 1.3.
    if (follow.IsFirstPinch()) {
        follow.ZoomOutCurrentValue = engine::math::Clamp01(ratio);
        follow.SetIsFirstPinch(false);
    }
    follow.ZoomPinch(follow.ZoomOutCurrentValue + value);
}

void CameraParentController::ZoomFull(engine::Vector3 /*mousePosition*/) {
    if (!_cameraFollow) return;
    CameraFollow& follow = *_cameraFollow;
    if (!follow.IsAtTheZoomOutMapView) {
        if (follow.ZoomOutCurrentValue <= 0.5f)
            ZoomOutFull();
        else
            ZoomInFull();
        return;
    }
    // From the map view: zoom in on the object tapped (its position, not the hit point).
    ZoomInFull();
    if (engine::Object* hit = PointerPick::ObjectUnder(PointerPosition(), LayerMask)) {
        const engine::Vector3 at = hit->transform().Position();
        engine::Transform& self = transform();
        // The rig keeps its own height. An object at x 4, z 9 with an offset of x 0, z -6 puts it
        // at x 4, z 3. If the tap hits nothing, the camera still zooms in but the rig stays where
        // it is.
        self.SetPosition(engine::Vector3(at.x + follow.PositionOffset.x, self.Position().y,
                                         at.z + follow.PositionOffset.z));
    }
    follow.IsAtTheZoomOutMapView = false;
}

void CameraParentController::ZoomInFull() {
    if (_cameraFollow) _cameraFollow->Zoom(0);
}
void CameraParentController::ZoomOutFull() {
    if (_cameraFollow) _cameraFollow->Zoom(1);
}
void CameraParentController::ZoomOutToMapView() {
    if (_cameraFollow) _cameraFollow->ZoomOutToMapView();
}

void CameraParentController::SetMoveBoundry(float xMin, float xMax, float yMin, float yMax) {
    _xMin = xMin;
    _xMax = xMax;
    _yMin = yMin;
    _yMax = yMax;
}

void CameraParentController::CheckMoveBoundry() {
    // The y limits bound world z, as the rig pans over the ground plane. All four limits start at
    // zero, which would pull the rig to x 0, z 0, so SetMoveBoundry has to come first.
    engine::Vector3 p = transform().Position();
    if (p.x < _xMin) p.x = _xMin;
    if (p.x > _xMax) p.x = _xMax;
    if (p.z < _yMin) p.z = _yMin;
    if (p.z > _yMax) p.z = _yMax;
    transform().SetPosition(p);
}
