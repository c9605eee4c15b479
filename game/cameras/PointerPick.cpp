#include "game/cameras/PointerPick.h"

#include "engine/render/Camera.h"

namespace {
// Until the scene has a physics world to cast into, nothing is hit.
engine::Object* CastFromMainCamera(engine::Vector2 /*screenPoint*/, uint32_t /*layerMask*/) {
    return nullptr;
}
} // namespace

PointerPick::Picker& PointerPick::Current() {
    static Picker picker = CastFromMainCamera;
    return picker;
}

engine::Object* PointerPick::ObjectUnder(engine::Vector2 screenPoint, uint32_t layerMask) {
    return Current()(screenPoint, layerMask);
}

void PointerPick::Override(Picker picker) {
    Current() = picker ? std::move(picker) : Picker(CastFromMainCamera);
}
