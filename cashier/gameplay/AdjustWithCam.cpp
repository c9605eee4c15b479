/*
 * After the frame's updates, moves the object's x to the view's left edge plus a margin, keeping y
 * and z.
 */
#include "cashier/gameplay/AdjustWithCam.h"

void AdjustWithCam::OnEnable() {
    if (auto* c = cam.Get()) _camera = c->gameObject().GetComponent<engine::Camera>();
}

void AdjustWithCam::LateUpdate() {
    engine::Transform* camNode = cam.Get();
    engine::Camera* camera = _camera.Get();
    if (!camNode || !camera) return;
    engine::Vector3 p = transform().Position();
    // Plain z difference as depth, which fits a camera looking along world z.
    const float depth = p.z - camNode->Position().z;
    const float leftEdge = camera->ViewportToWorldPoint({0, 0, depth}).x;
    transform().SetPosition({leftEdge + 0.45f, p.y, p.z});
}
