#pragma once
// The stock of money pieces made ahead of time, one list per kind. Pieces are
// handed out, never given back: the next level reloads the scene. A list that
// runs dry grows by four. At the end of the level the pool object, with every
// piece handed out below it, slides off the counter and hides; the pieces fall
// off the counter's back edge as they pass it, out of sight behind the counter.
#include "cashier/gameplay/MoneyType.h"
#include "engine/core/Component.h"

#include <cmath>
#include <vector>

class PoolManager : public engine::Component {
public:
    static engine::Handle<PoolManager> instance;
    static constexpr int RefillBatch = 4;

    using ObjectList = std::vector<engine::Handle<engine::Object>>;

    engine::Handle<engine::Object> smallCoinPrefab;
    engine::Handle<engine::Object> mediumCoinPrefab;
    engine::Handle<engine::Object> bigCoinPrefab;
    engine::Handle<engine::Object> dollarPrefab;
    ObjectList smallCoins;
    ObjectList mediumCoins;
    ObjectList bigCoins;
    ObjectList dollars;
    int noOfSmallCoins = 0;
    int noOfMediumCoins = 0;
    int noOfBigCoins = 0;
    int noOfDollars = 0;
    engine::Handle<engine::Transform> coinParent;
    engine::Handle<engine::Transform> dollarParent;
    // The world z of the counter's back edge: swept pieces beyond it drop below
    // the counter top instead of riding on into the cashier and the shelves.
    float dropBeyondZ = INFINITY;

    engine::Object* GetItem(MoneyType itemType);
    void DragMoney(float moveTime, float waitTime);
    void Generate();

    engine::Object* MoneyViper() const { return moneyViper.Get(); }

protected:
    void OnCreate() override { instance = this; }
    void OnEnable() override;
    void LateUpdate() override;

private:
    static engine::Object* GetFirstItem(ObjectList& list);
    engine::Object* ProcessedObj(engine::Object* obj);
    void CarryPieces();
    void SpawnSmallCoins(int amount);
    void SpawnMediumCoins(int amount);
    void SpawnBigCoins(int amount);
    void SpawnDollars(int amount);
    void SpawnInto(ObjectList& list, const engine::Handle<engine::Object>& prefab,
                   const engine::Handle<engine::Transform>& parent, int amount);

    engine::Handle<engine::Object> moneyViper;
    // While the load is carried off: each child's height on the pool when it set off.
    bool carrying = false;
    std::vector<float> carriedHeights;
    bool missingTemplateLogged = false; // a broken scene is reported once, not per request
};
