/*
 * Places bursts of coins or notes while spawning is on, at a quicker pace while a finger is down.
 * Init chooses the hand and wait times and opens the gate; Update then reads the touch state,
 * moves the earnings figure and calls Spawn when the timer passes the wait. Spawn draws pieces
 * from the pool, Push throws them, and a routine later removes each body. StopSpawningOnEnd closes
 * the gate and runs the closing sequence.
 */
#include "game/gameplay/Spawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/Cashier.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/MoneyManager.h"
#include "game/gameplay/PoolManager.h"
#include "game/ui/SoundManager.h"
#include "game/ui/VibrationManager.h"

namespace {
// Waits and lifetimes are in seconds: a touch shortens the gap between coin bursts from 0.5 to
// 0.15.
constexpr float CoinTouchWait = 0.15f, CoinIdleWait = 0.5f;
constexpr float NoteTouchWait = 0.2f, NoteIdleWait = 0.4f;
constexpr float CoinBodyLife = 5.0f, NoteBodyLife = 6.5f;
} // namespace

void Spawner::Init(MoneyType itemType) {
    SetType(itemType);
    canSpawn = true;
    if (auto* c = cashier.Get()) c->StartShowingReactions();
}

void Spawner::SetType(MoneyType itemType) {
    if (IsCoin(itemType)) {
        if (auto* h = coinHand.Get()) h->SetActive(true);
        if (auto* h = dollarHand.Get()) h->SetActive(false);
        transform().SetLocalPosition(coinHandPos);
        minWaitTime = CoinTouchWait;
        maxWaitTime = CoinIdleWait;
    } else if (itemType == MoneyType::dollar) {
        if (auto* h = coinHand.Get()) h->SetActive(false);
        if (auto* h = dollarHand.Get()) h->SetActive(true);
        // Notes are placed in world coordinates, coins relative to the parent.
        transform().SetPosition(dollarHandPos);
        minWaitTime = NoteTouchWait;
        maxWaitTime = NoteIdleWait;
    }
    // A type that is neither a coin nor the dollar is still stored, but the hands, position and
    // waits stay as the last type left them.
    itemToSpawn = itemType;
}

void Spawner::Update() {
    if (!canSpawn) return;
    // Must come first: the figure uses the multiplier and count set here, and the timer test below
    // uses the wait.
    CalculateUserInput();
    UpdateFigure();
    timer += engine::Time::DeltaTime();
    // Strictly greater, surplus dropped: at most one burst a frame.
    if (timer > waitTime) {
        timer = 0;
        Spawn();
    }
}

void Spawner::CalculateUserInput() {
    waitTime = maxWaitTime;
    spawnCount = spawnAtIdle();
    incomeMultplier = 1;
    if (engine::Engine::Current().GetInput().TouchCount() >= 1) {
        incomeMultplier = 2;
        // The timer is not reset, so a touch can set off a burst in the same frame: with 0.3 s
        // gathered, a coin wait falling from 0.5 to 0.15 is already over.
        waitTime = minWaitTime;
        spawnCount = spawnAtHold;
    }
}

void Spawner::UpdateFigure() {
    auto* mm = MoneyManager::instance.Get();
    const float pieceValue = mm ? mm->GetCurrentMoneyVal() : 0.0f;
    const float target =
        pieceValue * static_cast<float>(incomeMultplier) * static_cast<float>(spawnCount);
    // Moves by at most 1 per second, so going from 2 to a target of 8 takes about six seconds.
    moneyPerSec = engine::math::MoveTowards(moneyPerSec, target, engine::Time::DeltaTime());
    if (auto* gc = GameController::instance.Get()) gc->SetSpawnInfo(moneyPerSec);
}

void Spawner::Spawn() {
    bool placedAny = false;
    for (int i = 0; i < spawnCount; ++i) {
        auto* pool = PoolManager::instance.Get();
        engine::Object* piece = pool ? pool->GetItem(itemToSpawn) : nullptr;
        // Skips this piece only, before the money drop is reported, so a burst can come out
        // smaller than spawnCount.
        if (!piece || piece->DestroyRequested()) continue;
        if (auto* mm = MoneyManager::instance.Get()) mm->OnMoneyDrop();
        // Placed while still waiting to be activated, so that it does not show up at its former
        // position.
        piece->transform().SetPosition(transform().Position() + RandomInBall());
        piece->SetActive(true);
        // One tick per burst, however many pieces it holds.
        if (!placedAny)
            if (auto* vm = VibrationManager::instance.Get()) vm->PlaySoftVibration();
        if (!placedAny)
            if (auto* sm = SoundManager::instance.Get()) sm->PlayMoneyBurst(itemToSpawn);
        Push(*piece);
        placedAny = true;
    }
}

// Pushes in the plain force mode: they act during the next physics step only.
void Spawner::Push(engine::Object& piece) {
    const engine::Transform& t = transform();
    auto* body = piece.GetComponent<engine::Rigidbody>();
    if (!body) return;
    if (IsCoin(itemToSpawn)) {
        body->AddTorque(t.Up() * 200.0f);
        body->AddForce(t.Up() * -30.0f);
        // Each push starts its own removal routine, timed from this moment.
        StartRoutine(RemoveRigidBody(&piece, CoinBodyLife));
    } else if (itemToSpawn == MoneyType::dollar) {
        body->AddForce(t.Forward() * 90.0f);
        body->AddForce(t.Up() * 90.0f);
        body->AddTorque(t.Right() * 1.5f);
        StartRoutine(RemoveRigidBody(&piece, NoteBodyLife));
    }
}

engine::Vector3 Spawner::RandomInBall() const {
    engine::Random& random = engine::Engine::Current().GetRandom();
    // Rejection from the enclosing cube keeps the draw uniform in the ball.
    for (;;) {
        engine::Vector3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                          random.Range(-1.0f, 1.0f));
        // About 52 draws in 100 land in the ball (pi / 6), so two tries are usual.
        if (glm::dot(p, p) <= 1.0f) return p * spawnRadius;
    }
}

engine::Routine Spawner::RemoveRigidBody(engine::Handle<engine::Object> piece, float wait) {
    // The piece is looked up again after the wait, as it may have been destroyed meanwhile.
    co_await engine::WaitForRealSeconds{wait};
    // The collider stays behind as a static one that moves with the piece.
    if (engine::Object* p = piece.Get())
        if (auto* body = p->GetComponent<engine::Rigidbody>()) engine::Destroy(body);
}

void Spawner::StopSpawningOnEnd() {
    // Update returns at once from here on, so the earnings figure also stops moving.
    canSpawn = false;
    if (auto* h = coinHand.Get()) h->SetActive(false);
    if (auto* h = dollarHand.Get()) h->SetActive(false);
    if (auto* c = cashier.Get()) c->StopShowingReactions();
    StartRoutine(DragMoneyRoutine());
}

engine::Routine Spawner::DragMoneyRoutine() {
    if (auto* pool = PoolManager::instance.Get()) pool->DragMoney(1.25f, 0.75f);
    if (auto* c = cashier.Get()) c->DragMoney();
    // The cashier and the game controller are fetched after this wait rather than before it, since
    // either may be gone by then.
    co_await engine::WaitForSeconds{2.25f};
    if (auto* c = cashier.Get()) c->GiveProduct();
    if (auto* gc = GameController::instance.Get()) gc->GiveProduct();
}
