#pragma once
// The free camera's parent: one finger pans it, two fingers pinch the zoom of
// the camera below, and a zoom toggle switches between fully in and fully
// out (from the map view, zooming in on the object tapped).
#include "engine/core/Input.h"
#include "engine/math/Vector.h"
#include "template/game_states/GameStateDependency.h"

#include <cstdint>

class CameraFollow;

class CameraParentController : public Quorlan::GameStatesFactory::GameStateDependency {
private:
    engine::Handle<CameraFollow> _cameraFollow;

public:
    float CameraMoveFactor = 0; // not used by the pan; seeds the first save

private:
    engine::Vector2 _currentTouchPosition{0};
    engine::Vector2 _prevTouchPosition{0};
    engine::Vector2 _positionDifferenceTouch{0};
    engine::Vector3 _positionDifferenceTransform{0};

public:
    // Editor data, replaced at each pan start: pan distance for a finger
    // movement of one screen width.
    float _moveFactor = 0.5f;

private:
    float _xMin = 0, _xMax = 0, _yMin = 0, _yMax = 0;
    float _prevTouchesDistance = 0;
    float _currentTouchesDistance = 0;
    float _pinchResultvalue = 0;
    float _pinchFactor = 4;

public:
    uint32_t LayerMask = 0xFFFFFFFFu; // layers the map-view tap may hit
    bool IsSettingsPanelEnable = false;

private:
    engine::Vector3 _cameraForwardDirection{0};

public:
    void MoveWithTouch(engine::TouchPhase touchPhase);
    void InputInterpretor(engine::Vector2 firstTouchPosition, engine::Vector2 secondTouchPosition,
                          engine::TouchPhase touchPhase);
    // The argument is not used: the engine's current pointer position is.
    void ZoomFull(engine::Vector3 mousePosition);
    void ZoomInFull();
    void ZoomOutFull();
    void ZoomOutToMapView();
    void ZoomOutPartial(float value);
    void SetMoveBoundry(float xMin, float xMax, float yMin, float yMax);
    void CheckMoveBoundry();
    void ResetThePreviousTouchesDistance() { _prevTouchesDistance = 0; }

    float MoveFactor() const { return _moveFactor; }
    float PinchResultValue() const { return _pinchResultvalue; }
    CameraFollow* Follow() const { return _cameraFollow.Get(); }

    void OnStateChangeCallback(Quorlan::GameStatesFactory::GameStates state) override;

protected:
    void Start() override;

private:
    void SetMoveFactor();
    static engine::Vector2 PointerPosition();
};
