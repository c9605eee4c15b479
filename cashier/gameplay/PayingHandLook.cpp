#include "cashier/gameplay/PayingHandLook.h"

#include "cashier/gameplay/Spawner.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

void PayingHandLook::LateUpdate() {
    const Spawner* s = spawner.Get();
    const bool paying = s && s->gameObject().ActiveInHierarchy() && s->CanSpawn();
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
        renderer->SetEnabled(paying);
}
