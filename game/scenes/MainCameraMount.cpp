#include "game/scenes/MainCameraMount.h"

#include "engine/core/Object.h"
#include "game/cameras/SmoothCamera.h"

void MainCameraMount::Mount(engine::Camera& camera) {
    // The gameplay's own placement of the camera in its holder is the rest
    // place the offsets are added to.
    _mounted = &camera;
    _restPosition = camera.transform().LocalPosition();
    _restRotation = camera.transform().LocalRotation();
    if (rig) rig->target = camera.transform().Parent();
}

void MainCameraMount::LateUpdate() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || camera->transform().IsChildOf(transform())) return;
    if (camera != _mounted.Get()) Mount(*camera);
    const engine::Vector3 offset = pivot ? pivot->LocalPosition() : engine::Vector3(0);
    camera->transform().SetLocalPosition(_restPosition + offset);
    camera->transform().SetLocalRotation(_restRotation * transform().Rotation());
}
