#include "cashier/gameplay/FallOffCounter.h"

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

void FallOffCounter::LateUpdate() {
    const bool simulated = gameObject().GetComponent<engine::Rigidbody>() != nullptr;
    if (transform().Position().y > counterTop - FallenDepth) {
        // Lying on the counter for good: nothing more to watch (a pile holds thousands).
        if (!simulated) SetEnabled(false);
        return;
    }
    if (OutOfView() || !simulated) gameObject().SetActive(false);
}

// Its middle a little beyond the picture's edges (a piece is small), or behind the camera.
bool FallOffCounter::OutOfView() const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return true;
    constexpr float Margin = 0.05f;
    const engine::Vector3 v = camera->WorldToViewportPoint(transform().Position());
    return v.z <= 0 || v.x < -Margin || v.x > 1 + Margin || v.y < -Margin || v.y > 1 + Margin;
}
