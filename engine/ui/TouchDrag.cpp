/*
 * Drags the object with one finger at a time. Update picks the finger that began a press and
 * follows it until it lifts; both BeginDrag and Follow cast the finger's ray onto the object's
 * plane and work in the parent's space, where the offset is kept.
 */
#include "engine/ui/TouchDrag.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

#include <cmath>

namespace engine {

Camera* TouchDrag::ActiveCamera() const {
    if (Camera* c = camera.Get(); c && c->IsActiveAndEnabled()) return c;
    return Camera::Main();
}

std::optional<Vector3> TouchDrag::FingerPointInParent(Vector2 p) const {
    Camera* cam = ActiveCamera();
    if (!cam) return std::nullopt;
    Ray ray = cam->ScreenPointToRay(p);
    const Transform* parent = transform().Parent();
    Vector3 normal = parent ? parent->Forward() : axis::Forward;
    float facing = glm::dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return std::nullopt; // ray along the plane
    // Distance along the ray to the plane: if the object is 10 ahead along the normal and the
    // ray's facing is 0.5, the ray must run 20.
    float distance = glm::dot(transform().Position() - ray.origin, normal) / facing;
    if (distance < 0) return std::nullopt; // plane behind the camera
    Vector3 hit = ray.GetPoint(distance);
    return parent ? parent->InverseTransformPoint(hit) : hit;
}

void TouchDrag::BeginDrag(int fingerId, Vector2 p) {
    if (ignoreStartedOverUI && EventSystem::Current().IsPointerOverUI(p)) return;
    auto point = FingerPointInParent(p);
    if (!point) return;
    Vector3 local = transform().LocalPosition();
    offset_ = Vector2(local.x - point->x, local.y - point->y);
    fingerId_ = fingerId;
}

void TouchDrag::Follow(Vector2 p) {
    auto point = FingerPointInParent(p);
    // With no point on the plane the object stays put for this frame, and the drag goes on.
    if (!point) return;
    float z = transform().LocalPosition().z;
    transform().SetLocalPosition({point->x + offset_.x, point->y + offset_.y, z});
}

void TouchDrag::Update() {
    const Input& input = Engine::Current().GetInput();
    for (const Touch& t : input.Touches()) {
        if (!fingerId_ && t.phase == TouchPhase::Began) BeginDrag(t.fingerId, t.position);
        // Passes over other fingers, and over a press that BeginDrag turned down, so a later touch
        // in the list may still start a drag.
        if (!fingerId_ || *fingerId_ != t.fingerId) continue;
        Follow(t.position);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) fingerId_.reset();
        return;
    }
    fingerId_.reset(); // the finger is gone
}

} // namespace engine
