#pragma once
// Hands the target rig's result to the camera the player sees. The visible
// camera (Camera::Main()) sits under a holder that the gameplay moves between
// its views; the rig follows that holder, and this component, after every
// update, places the visible camera in its holder at its own resting place
// plus the rig's pivot offset, turned by the rig's rotation. The tuning
// screen's camera sliders edit the rig's behaviour, so they move what the
// player sees, relative to whichever view the gameplay has chosen.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

class SmoothCamera;

class MainCameraMount : public engine::Component {
public:
    engine::Handle<SmoothCamera> rig; // on this object
    engine::Handle<engine::Transform> pivot;

    engine::Camera* Mounted() const { return _mounted.Get(); }

protected:
    void LateUpdate() override;

private:
    void Mount(engine::Camera& camera);

    engine::Handle<engine::Camera> _mounted;
    engine::Vector3 _restPosition{0};
    engine::Quaternion _restRotation{1, 0, 0, 0};
};
