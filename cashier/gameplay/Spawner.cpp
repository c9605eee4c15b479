#include "cashier/gameplay/Spawner.h"

#include "cashier/gameplay/Cashier.h"
#include "cashier/gameplay/GameController.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/PoolManager.h"
#include "cashier/gameplay/SoundManager.h"
#include "cashier/gameplay/VibrationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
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
    itemToSpawn = itemType;
}

void Spawner::Update() {
    if (!canSpawn) return;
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
        waitTime = minWaitTime;
        spawnCount = spawnAtHold;
    }
}

void Spawner::UpdateFigure() {
    auto* mm = MoneyManager::instance.Get();
    const float pieceValue = mm ? mm->GetCurrentMoneyVal() : 0.0f;
    const float target =
        pieceValue * static_cast<float>(incomeMultplier) * static_cast<float>(spawnCount);
    moneyPerSec = engine::math::MoveTowards(moneyPerSec, target, engine::Time::DeltaTime());
    if (auto* gc = GameController::instance.Get()) gc->SetSpawnInfo(moneyPerSec);
}

void Spawner::Spawn() {
    bool placedAny = false;
    std::vector<PieceBox> inFlight = MoneyInFlight();
    for (int i = 0; i < spawnCount; ++i) {
        auto* pool = PoolManager::instance.Get();
        engine::Object* piece = pool ? pool->GetItem(itemToSpawn) : nullptr;
        if (!piece || piece->DestroyRequested()) continue;
        if (auto* mm = MoneyManager::instance.Get()) mm->OnMoneyDrop();
        piece->transform().SetPosition(ClearSpotFor(*piece, inFlight));
        piece->SetActive(true);
        // One tick per burst, however many pieces it holds.
        if (!placedAny)
            if (auto* vm = VibrationManager::instance.Get()) vm->PlaySoftVibration();
        if (!placedAny)
            if (auto* sm = SoundManager::instance.Get()) sm->PlayMoneyBurst(itemToSpawn);
        Push(*piece);
        placedAny = true;
    }
    if (placedAny) ++burstCount;
}

// Pushes in the plain force mode: they act during the next physics step only.
void Spawner::Push(engine::Object& piece) {
    const engine::Transform& t = transform();
    auto* body = piece.GetComponent<engine::Rigidbody>();
    if (!body) return;
    if (IsCoin(itemToSpawn)) {
        body->AddTorque(t.Up() * 200.0f);
        body->AddForce(t.Up() * -30.0f);
        StartRoutine(RemoveRigidBody(&piece, CoinBodyLife));
    } else if (itemToSpawn == MoneyType::dollar) {
        body->AddForce(t.Forward() * 90.0f);
        body->AddForce(t.Up() * 90.0f);
        body->AddTorque(t.Right() * 1.5f);
        StartRoutine(RemoveRigidBody(&piece, NoteBodyLife));
    }
}

// Notes spread wider across the counter than coins, never higher: the ball
// is stretched across for them, keeping the coins' height under the hand.
engine::Vector3 Spawner::RandomInBall() const {
    engine::Random& random = engine::Engine::Current().GetRandom();
    const float across = RadiusFor(itemToSpawn);
    // Rejection from the enclosing cube keeps the draw uniform in the ball.
    for (;;) {
        engine::Vector3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                          random.Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p * engine::Vector3(across, spawnRadius, across);
    }
}

// A piece's collider as a box in the piece's own axes, where it stands.
std::optional<Spawner::PieceBox> Spawner::BoxOf(const engine::Object& piece,
                                                const engine::Vector3& at) {
    auto* collider = piece.GetComponent<engine::Collider>();
    if (!collider) return std::nullopt;
    const engine::Vector3 scale = glm::abs(piece.transform().LossyScale());
    const engine::ShapeSpec s = collider->Shape(scale);
    engine::Vector3 half = s.dims;
    const int axis = std::clamp(s.axis, 0, 2);
    switch (s.kind) {
    case engine::ShapeSpec::Kind::Box:
        break;
    case engine::ShapeSpec::Kind::Sphere:
        half = engine::Vector3(s.dims.x);
        break;
    case engine::ShapeSpec::Kind::Capsule:
    case engine::ShapeSpec::Kind::Cylinder:
        half = engine::Vector3(s.dims.x);
        half[axis] = s.dims.y + (s.kind == engine::ShapeSpec::Kind::Capsule ? s.dims.x : 0.0f);
        break;
    }
    const engine::Quaternion q = piece.transform().Rotation();
    return PieceBox{at + q * (collider->Center() * scale), q, half};
}

// Boxes turned alike (as the pool makes its pieces) are compared in their own
// axes, others by the spheres around them; a small gap keeps neighbours from
// starting in contact.
bool Spawner::PieceBox::Overlaps(const PieceBox& o) const {
    constexpr float Gap = 0.002f;
    const engine::Vector3 d = o.centre - centre;
    const float reach = glm::length(half) + glm::length(o.half) + Gap;
    if (glm::dot(d, d) >= reach * reach) return false;
    if (std::fabs(glm::dot(rotation, o.rotation)) < 0.9999f) return true;
    const engine::Vector3 local = glm::abs(glm::inverse(rotation) * d);
    const engine::Vector3 within = half + o.half + engine::Vector3(Gap);
    return local.x < within.x && local.y < within.y && local.z < within.z;
}

// The money still simulated: pieces in the air or settling, which a new piece
// must not be placed into.
std::vector<Spawner::PieceBox> Spawner::MoneyInFlight() const {
    std::vector<PieceBox> boxes;
    PoolManager* pool = PoolManager::instance.Get();
    if (!pool) return boxes;
    const engine::Transform& t = pool->transform();
    for (int i = 1; i < t.ChildCount(); ++i) { // the first child is the sweeper
        engine::Object& piece = t.GetChild(i)->gameObject();
        if (!piece.ActiveInHierarchy() || !piece.GetComponent<engine::Rigidbody>()) continue;
        if (auto box = BoxOf(piece, piece.transform().Position())) boxes.push_back(*box);
    }
    return boxes;
}

// A point drawn uniformly in the ball, drawn again (a bounded number of times)
// while the piece there would start inside money already in the air: pieces
// that start apart fall apart instead of being thrown out of one another.
engine::Vector3 Spawner::ClearSpotFor(const engine::Object& piece,
                                      std::vector<PieceBox>& inFlight) const {
    constexpr int Draws = 24;
    engine::Vector3 at{0};
    for (int draw = 0; draw < Draws; ++draw) {
        at = transform().Position() + RandomInBall();
        const auto box = BoxOf(piece, at);
        if (!box) break;
        if (std::none_of(inFlight.begin(), inFlight.end(),
                         [&](const PieceBox& other) { return box->Overlaps(other); })) {
            inFlight.push_back(*box);
            break;
        }
        if (draw == Draws - 1) inFlight.push_back(*box);
    }
    return at;
}

engine::Routine Spawner::RemoveRigidBody(engine::Handle<engine::Object> piece, float wait) {
    co_await engine::WaitForRealSeconds{wait};
    // The collider stays behind as a static one that moves with the piece.
    if (engine::Object* p = piece.Get())
        if (auto* body = p->GetComponent<engine::Rigidbody>()) engine::Destroy(body);
}

void Spawner::StopSpawningOnEnd() {
    canSpawn = false;
    if (auto* h = coinHand.Get()) h->SetActive(false);
    if (auto* h = dollarHand.Get()) h->SetActive(false);
    if (auto* c = cashier.Get()) c->StopShowingReactions();
    StartRoutine(DragMoneyRoutine());
}

engine::Routine Spawner::DragMoneyRoutine() {
    if (auto* pool = PoolManager::instance.Get()) pool->DragMoney(1.25f, 0.75f);
    if (auto* c = cashier.Get()) c->DragMoney();
    co_await engine::WaitForSeconds{2.25f};
    if (auto* c = cashier.Get()) c->GiveProduct();
    if (auto* gc = GameController::instance.Get()) gc->GiveProduct();
}
