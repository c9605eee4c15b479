#pragma once
// The stock of money pieces made ahead of time, one list per kind. Pieces are
// handed out, never given back: the next level reloads the scene. A list that
// runs dry grows by four. At the end of the level the pool object, with every
// piece handed out below it, slides off the counter and hides.
#include "cashier/gameplay/MoneyType.h"
#include "engine/core/Component.h"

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

    engine::Object* GetItem(MoneyType itemType);
    void DragMoney(float moveTime, float waitTime);
    void Generate();

    engine::Object* MoneyViper() const { return moneyViper.Get(); }

protected:
    void OnCreate() override { instance = this; }
    void OnEnable() override;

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
    bool missingTemplateLogged = false; // a broken scene is reported once, not per request
};
