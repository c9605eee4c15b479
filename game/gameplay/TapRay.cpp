/*
 * Sends a physics ray from the main camera through the screen point and returns the object hit, or
 * null without a camera or a hit.
 */
#include "game/gameplay/TapRay.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

engine::Object* TapRay::Cast(engine::Vector2 screenPoint, int layerMask) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return nullptr;
    auto hit =
        engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), engine::Physics::Infinity,
                                 static_cast<uint32_t>(layerMask));
    return hit ? hit->object.Get() : nullptr;
}
