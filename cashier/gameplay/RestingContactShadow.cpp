/*
 * Times how long the piece's body stays slow and switches the renderer's contact shadow from that;
 * between the two speeds the shadow keeps its state.
 */
#include "cashier/gameplay/RestingContactShadow.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>

void RestingContactShadow::OnEnable() {
    resting = 0;
    Show(false);
}

void RestingContactShadow::LateUpdate() {
    const auto* body = gameObject().GetComponent<engine::Rigidbody>();
    if (!body) {
        // It lies where it is for good: nothing more to watch (a pile holds thousands).
        Show(true);
        SetEnabled(false);
        return;
    }
    const float speed = glm::length(body->Velocity());
    // One frame at 0.5 m/s restarts the count yet leaves a visible shadow on; a hidden one needs
    // 0.1 s of unbroken frames below 0.3.
    resting = speed < RestingSpeed ? resting + engine::Time::DeltaTime() : 0;
    if (resting >= RestingSeconds) Show(true);
    if (speed > MovingSpeed) Show(false);
}

void RestingContactShadow::Show(bool shown) {
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
        renderer->contactShadow = shown;
}
