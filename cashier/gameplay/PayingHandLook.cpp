#include "cashier/gameplay/PayingHandLook.h"

#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/NoteFace.h"
#include "cashier/gameplay/Spawner.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

void PayingHandLook::LateUpdate() {
    const Spawner* s = spawner.Get();
    const bool paying = s && s->gameObject().ActiveInHierarchy() && s->CanSpawn();
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (renderer) renderer->SetEnabled(paying);
    if (!paying) return;
    const auto kind = static_cast<size_t>(s->ItemToSpawn());
    const bool posed = kind < meshByKind.size() && !meshByKind[kind].empty();
    if (flickDegrees != 0 || posed) FollowBursts(*s);
    if (renderer && posed) {
        const auto& poses = meshByKind[kind];
        const auto& mesh = poses[std::min(static_cast<size_t>(pose), poses.size() - 1)];
        if (mesh && renderer->sharedMesh != mesh) renderer->sharedMesh = mesh;
    }
    PrintTheValuePaid();
    if (groundY) {
        engine::Vector3 p = transform().Position();
        transform().SetPosition({p.x, *groundY, p.z});
    }
}

// A burst while a finger is down starts a flick; without a finger the hand rests.
void PayingHandLook::FollowBursts(const Spawner& s) {
    const bool touching = engine::Engine::Current().GetInput().TouchCount() >= 1;
    if (s.BurstCount() != seenBursts) {
        seenBursts = s.BurstCount();
        if (touching) sinceBurst = 0;
    }
    sinceBurst = std::min(sinceBurst + engine::Time::DeltaTime(), FlickSeconds);
    const float phase = sinceBurst / FlickSeconds;
    // Letting go as the fingers tip down, open at the bottom of the flick, then
    // closing on the next money as they come back up.
    pose = phase >= 1 ? 0 : phase < 0.3f ? 1 : phase < 0.8f ? 2 : 0;
    if (flickDegrees == 0) return;
    tip = flickDegrees * std::sin(3.14159265f * phase);
    transform().SetLocalEulerAngles({tip, 0, 0});
}

// Notes in the hand print the value a piece is worth now, like those it drops.
void PayingHandLook::PrintTheValuePaid() {
    const auto* face = GetComponent<NoteFace>();
    auto* renderer = GetComponent<engine::MeshRenderer>();
    const auto* money = MoneyManager::instance.Get();
    if (!face || !renderer || !money) return;
    if (engine::TextureRef printed = face->FaceFor(money->GetCurrentMoneyVal()))
        renderer->material.image = printed;
}
