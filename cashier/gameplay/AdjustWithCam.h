#pragma once
// Keeps its object 0.45 world units right of the left edge of the camera's
// view at the object's depth, whatever the screen's shape.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

class AdjustWithCam : public engine::Component {
public:
    engine::Handle<engine::Transform> cam;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::Camera> _camera;
};
