#pragma once
// The paying hand above the counter: drops money pieces in bursts, slowly and
// a few at a time while the screen is not touched, quickly and with the full
// burst while it is. Coins and bank notes have their own hand, cadence and push.
#include "cashier/gameplay/MoneyType.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <optional>
#include <vector>

class Cashier;

class Spawner : public engine::Component {
public:
    float spawnRadius = 0.1f;     // the ball coins are placed in, around the spawner
    float noteSpawnRadius = 0.1f; // how far across from it notes are (as high as coins)
    engine::Handle<engine::Object> dollarHand;
    engine::Handle<engine::Object> coinHand;
    engine::Vector3 dollarHandPos{0};
    engine::Vector3 coinHandPos{0};
    engine::Handle<Cashier> cashier;

    void Init(MoneyType itemType);
    void SetType(MoneyType itemType);
    void SetNoOfMoneyToSpawn(int val) { spawnAtHold = val; }
    // Pieces per burst while not touching: half the touching burst, at least one.
    int spawnAtIdle() const { return spawnAtHold < 2 ? 1 : spawnAtHold / 2; }
    void Spawn();
    void StopSpawningOnEnd();

    MoneyType ItemToSpawn() const { return itemToSpawn; }
    // How far across the counter from the spawner pieces of this kind are placed.
    float RadiusFor(MoneyType type) const {
        return type == MoneyType::dollar ? noteSpawnRadius : spawnRadius;
    }
    float WaitTime() const { return waitTime; }
    float MinWaitTime() const { return minWaitTime; }
    float MaxWaitTime() const { return maxWaitTime; }
    bool CanSpawn() const { return canSpawn; }
    int SpawnCount() const { return spawnCount; }
    int SpawnAtHold() const { return spawnAtHold; }
    float MoneyPerSec() const { return moneyPerSec; }
    // Bursts that placed at least one piece, since the scene began (the hand moves with them).
    int BurstCount() const { return burstCount; }

protected:
    void Update() override;

private:
    void CalculateUserInput();
    void UpdateFigure();
    void Push(engine::Object& piece);
    engine::Vector3 RandomInBall() const;
    // A piece's collider as a box: centre, turn and half extents in world units.
    struct PieceBox {
        engine::Vector3 centre;
        engine::Quaternion rotation;
        engine::Vector3 half;
        bool Overlaps(const PieceBox& other) const;
    };
    static std::optional<PieceBox> BoxOf(const engine::Object& piece, const engine::Vector3& at);
    std::vector<PieceBox> MoneyInFlight() const;
    engine::Vector3 ClearSpotFor(const engine::Object& piece,
                                 std::vector<PieceBox>& inFlight) const;
    engine::Routine RemoveRigidBody(engine::Handle<engine::Object> piece, float waitTime);
    engine::Routine DragMoneyRoutine();

    MoneyType itemToSpawn = MoneyType::smallCoin;
    float timer = 0;
    float waitTime = 0;
    float minWaitTime = 0;
    float maxWaitTime = 0;
    bool canSpawn = false;
    int spawnAtHold = 0;
    int spawnCount = 0;
    int burstCount = 0;
    int incomeMultplier = 1;
    float moneyPerSec = 0;
};
