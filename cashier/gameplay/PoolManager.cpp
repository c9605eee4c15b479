#include "cashier/gameplay/PoolManager.h"

#include "cashier/gameplay/LocalTween.h"
#include "cashier/gameplay/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

engine::Handle<PoolManager> PoolManager::instance;

void PoolManager::OnEnable() {
    engine::Transform& self = transform();
    if (self.ChildCount() > 0) {
        moneyViper = &self.GetChild(0)->gameObject();
        moneyViper->SetActive(false);
    } else {
        engine::Log::Error("PoolManager: the pool object has no sweeper child");
    }
    self.SetLocalPosition({0, 0, 0});
}

engine::Object* PoolManager::GetItem(MoneyType itemType) {
    ObjectList* list = &dollars;
    void (PoolManager::*refill)(int) = &PoolManager::SpawnDollars;
    switch (itemType) {
    case MoneyType::bigCoin:
        list = &bigCoins, refill = &PoolManager::SpawnBigCoins;
        break;
    case MoneyType::mediumCoin:
        list = &mediumCoins, refill = &PoolManager::SpawnMediumCoins;
        break;
    case MoneyType::smallCoin:
        list = &smallCoins, refill = &PoolManager::SpawnSmallCoins;
        break;
    default:
        break;
    }
    if (list->empty()) (this->*refill)(RefillBatch);
    return ProcessedObj(GetFirstItem(*list));
}

engine::Object* PoolManager::GetFirstItem(ObjectList& list) {
    if (list.empty()) return nullptr;
    engine::Object* first = list.front().Get();
    list.erase(list.begin());
    return first;
}

engine::Object* PoolManager::ProcessedObj(engine::Object* obj) {
    if (obj) obj->transform().SetParent(&transform(), true);
    return obj;
}

void PoolManager::DragMoney(float moveTime, float waitTime) {
    if (auto* viper = moneyViper.Get()) viper->SetActive(true);
    // Pieces in the air land before the pool sets off; from then on the whole
    // load rides on the pool. It sets off in the frame its pieces leave the
    // physics, never a frame before: moved while still simulated, every piece
    // of the pile would be woken and set down somewhere new for one step.
    Invoke(waitTime, [this, moveTime] {
        CarryPieces();
        if (auto* sm = SoundManager::instance.Get()) sm->PlaySweep(0);
        engine::Handle<engine::Object> self = &gameObject();
        LocalTween::Move(*this, transform(), {0, 0, 2.5f}, moveTime, 0, [self] {
            if (self) self->SetActive(false);
        });
    });
}

void PoolManager::CarryPieces() {
    // The load rides on the pool as one: its pieces leave the physics, so that
    // they follow the pool exactly and moving a thousand of them through one
    // another costs nothing. Kept in the physics, every piece would be set down
    // somewhere new each step and tested against its neighbours in the pile
    // (the bodies still simulated would even be pushed out of the counter and
    // shake the pile apart on its way off).
    engine::Transform& self = transform();
    for (int i = 1; i < self.ChildCount(); ++i) { // the first child is the sweeper
        engine::Object& piece = self.GetChild(i)->gameObject();
        if (auto* body = piece.GetComponent<engine::Rigidbody>()) body->SetEnabled(false);
        if (auto* collider = piece.GetComponent<engine::Collider>()) collider->SetEnabled(false);
    }
    carriedHeights.clear();
    for (int i = 0; i < self.ChildCount(); ++i)
        carriedHeights.push_back(self.GetChild(i)->LocalPosition().y);
    carrying = true;
}

// What has passed the back edge falls behind the counter, steeply enough to
// be below the sight line over the edge before it reaches the cashier.
void PoolManager::LateUpdate() {
    if (!carrying || !std::isfinite(dropBeyondZ)) return;
    constexpr float FallPerUnit = 1.6f;
    engine::Transform& self = transform();
    const int n = std::min(self.ChildCount(), static_cast<int>(carriedHeights.size()));
    for (int i = 0; i < n; ++i) {
        engine::Transform* piece = self.GetChild(i);
        const float beyond = std::max(0.0f, piece->Position().z - dropBeyondZ);
        engine::Vector3 p = piece->LocalPosition();
        p.y = carriedHeights[i] - beyond * FallPerUnit;
        piece->SetLocalPosition(p);
    }
}

void PoolManager::Generate() {
    for (ObjectList* list : {&smallCoins, &mediumCoins, &bigCoins, &dollars}) {
        for (auto& h : *list)
            if (engine::Object* o = h.Get()) engine::DestroyImmediate(o);
        *list = ObjectList{};
    }
    SpawnSmallCoins(noOfSmallCoins);
    SpawnMediumCoins(noOfMediumCoins);
    SpawnBigCoins(noOfBigCoins);
    SpawnDollars(noOfDollars);
}

void PoolManager::SpawnInto(ObjectList& list, const engine::Handle<engine::Object>& prefab,
                            const engine::Handle<engine::Transform>& parent, int amount) {
    const engine::Object* original = prefab.Get();
    if (!original) {
        if (amount > 0 && !missingTemplateLogged) {
            engine::Log::Error("PoolManager: a money template is missing");
            missingTemplateLogged = true;
        }
        return;
    }
    for (int i = 0; i < amount; ++i) {
        engine::Object* copy = engine::Instantiate(*original, parent.Get());
        copy->SetActive(false);
        list.push_back(copy);
    }
}

void PoolManager::SpawnSmallCoins(int amount) {
    SpawnInto(smallCoins, smallCoinPrefab, coinParent, amount);
}
void PoolManager::SpawnMediumCoins(int amount) {
    SpawnInto(mediumCoins, mediumCoinPrefab, coinParent, amount);
}
void PoolManager::SpawnBigCoins(int amount) {
    SpawnInto(bigCoins, bigCoinPrefab, coinParent, amount);
}
void PoolManager::SpawnDollars(int amount) {
    SpawnInto(dollars, dollarPrefab, dollarParent, amount);
}
