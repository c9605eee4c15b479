/*
 * Reads the spawner's state late in each frame and applies it to this part's visibility, mesh,
 * tilt and height.
 */
#include "cashier/gameplay/PayingHandLook.h"

#include "cashier/gameplay/Spawner.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

void PayingHandLook::LateUpdate() {
    const Spawner* s = spawner.Get();
    const bool paying = s && s->gameObject().ActiveInHierarchy() && s->CanSpawn();
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    // Only the renderer is switched, not the object, so this method keeps running and can show the
    // part again.
    if (renderer) renderer->SetEnabled(paying);
    if (!paying) return;
    const auto kind = static_cast<size_t>(s->ItemToSpawn());
    if (renderer && kind < meshByKind.size() && meshByKind[kind] &&
        renderer->sharedMesh != meshByKind[kind])
        renderer->sharedMesh = meshByKind[kind];
    if (flickDegrees != 0) FollowBursts(*s);
    if (groundY) {
        engine::Vector3 p = transform().Position();
        transform().SetPosition({p.x, *groundY, p.z});
    }
}

// A burst while a finger is down starts a flick; without a finger the hand rests.
void PayingHandLook::FollowBursts(const Spawner& s) {
    const bool touching = engine::Engine::Current().GetInput().TouchCount() >= 1;
    if (s.BurstCount() != seenBursts) {
        // Taken over even without a finger, so an untouched burst does not start a flick later.
        seenBursts = s.BurstCount();
        if (touching) sinceBurst = 0;
    }
    sinceBurst = std::min(sinceBurst + engine::Time::DeltaTime(), FlickSeconds);
    // Half a sine wave: at 0.07 s the tip equals flickDegrees, and at the 0.14 s cap it is back
    // near zero.
    tip = flickDegrees * std::sin(3.14159265f * sinceBurst / FlickSeconds);
    transform().SetLocalEulerAngles({tip, 0, 0});
}
