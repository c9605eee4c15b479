#pragma once
// The free camera: every physics step it eases toward its target plus a
// fixed offset, pulled back along its own forward axis by the zoom distance,
// and holds fixed angles. Zoom is that distance between a minimum and a
// maximum, with a normalised value (0 in, 1 out); fully out is the map view.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class CameraFollow : public engine::Component {
public:
    engine::Handle<engine::Transform> Target;
    engine::Vector3 PositionOffset{0};

private:
    float _zoomMinValue = 0;

public:
    // Editor data: the starting zoom distance and normalised zoom.
    float _zoomOutOffsetCurrent = 0;
    float ZoomOutCurrentValue = 0;

private:
    float _zoomMaxValue = 20;

public:
    bool IsAtTheZoomOutMapView = false;
    engine::Vector3 Angles{0};
    float Speed = 1; // fraction of the remaining way per physics step
    float _currentSpeed = 1;

private:
    bool _isFirstPinch = true;

public:
    // One placement step; the fraction is per step, not scaled by time.
    void SetOffsetAndAngle();
    // Fifty steps, so the camera lands on its place outside play.
    void SetOffsetAndAngleFromEditor();

    void Zoom(float value);
    void ZoomPinch(float value);
    void ZoomOutToMapView();
    void SetCameraZoomMinValue(float value);
    void SetCameraZoomMaxValue(float value);

    float ZoomOutOffsetCurrent() const { return _zoomOutOffsetCurrent; }
    float ZoomMaxValue() const { return _zoomMaxValue; }
    float ZoomMinValue() const { return _zoomMinValue; }
    bool IsFirstPinch() const { return _isFirstPinch; }
    void SetIsFirstPinch(bool value) { _isFirstPinch = value; }

protected:
    void FixedUpdate() override { SetOffsetAndAngle(); }
};
