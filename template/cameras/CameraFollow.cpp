/*
 * Places the free camera by easing it toward the target's position plus an offset, pulled back by
 * the zoom distance. The zoom methods only change that distance and its normalised value; the
 * camera itself moves at the next placement step.
 */
#include "template/cameras/CameraFollow.h"

#include "engine/math/Mathf.h"

// Overwrites _currentSpeed with Speed each time, so only Speed has a lasting effect. Without a
// target the position stays put, but the angles are still applied.
void CameraFollow::SetOffsetAndAngle() {
    _currentSpeed = Speed;
    if (Target) {
        // The pull-back uses the forward axis from before this step's rotation.
        const engine::Vector3 goal =
            Target->Position() + PositionOffset - transform().Forward() * _zoomOutOffsetCurrent;
        transform().SetPosition(engine::math::Lerp(transform().Position(), goal, _currentSpeed));
    }
    transform().SetLocalEulerAngles(Angles);
}

void CameraFollow::SetOffsetAndAngleFromEditor() {
    // At a speed of 0.1 the part of the way left after fifty steps is 0.9 to the power 50, about
    // 0.5 percent. Even at speed 1 a second step is needed, because the first pulls back along the
    // old forward axis.
    for (int i = 0; i < 50; ++i)
        SetOffsetAndAngle();
}

void CameraFollow::Zoom(float value) {
    ZoomOutCurrentValue = engine::math::Clamp01(value);
    _zoomOutOffsetCurrent = engine::math::Lerp(_zoomMinValue, _zoomMaxValue, ZoomOutCurrentValue);
}

void CameraFollow::ZoomPinch(float value) {
    ZoomOutCurrentValue = engine::math::Clamp01(value);
    // Scales from zero and then clamps, unlike Zoom, which blends between the limits. With limits
    // 5 and 20, a value of 0.1 gives 2, raised to 5, where Zoom gives 6.5.
    _zoomOutOffsetCurrent =
        engine::math::Clamp(ZoomOutCurrentValue * _zoomMaxValue, _zoomMinValue, _zoomMaxValue);
    IsAtTheZoomOutMapView = value >= 1;
}

void CameraFollow::ZoomOutToMapView() {
    ZoomOutCurrentValue = 1;
    _zoomOutOffsetCurrent = _zoomMaxValue;
    IsAtTheZoomOutMapView = true;
}

// Also sends the zoom fully out, but leaves IsAtTheZoomOutMapView as it was.
void CameraFollow::SetCameraZoomMinValue(float value) {
    _zoomMinValue = value;
    ZoomOutCurrentValue = 1;
    _zoomOutOffsetCurrent = _zoomMaxValue;
}

void CameraFollow::SetCameraZoomMaxValue(float value) {
    _zoomMaxValue = value;
}
