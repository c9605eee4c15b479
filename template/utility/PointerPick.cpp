/*
 * Finds the object under a screen point through a replaceable function kept in one static slot,
 * which starts out as the ray cast from the main camera.
 */
#include "template/utility/PointerPick.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace {
// Unlimited length; the hit object's own position is what the caller uses.
engine::Object* CastFromMainCamera(engine::Vector2 screenPoint, uint32_t layerMask) {
    engine::Camera* main = engine::Camera::Main();
    // No main camera and no hit look the same to the caller: null.
    if (!main) return nullptr;
    auto hit = engine::Physics::Raycast(main->ScreenPointToRay(screenPoint),
                                        engine::Physics::Infinity, layerMask);
    return hit ? hit->object.Get() : nullptr;
}
} // namespace

PointerPick::Picker& PointerPick::Current() {
    // Created on first use, so Override works however early it is called.
    static Picker picker = CastFromMainCamera;
    return picker;
}

engine::Object* PointerPick::ObjectUnder(engine::Vector2 screenPoint, uint32_t layerMask) {
    return Current()(screenPoint, layerMask);
}

void PointerPick::Override(Picker picker) {
    // Calling an empty std::function throws, so the slot is never left empty.
    Current() = picker ? std::move(picker) : Picker(CastFromMainCamera);
}
