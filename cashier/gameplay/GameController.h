#pragma once
// The conductor of one purchase: products shown, product chosen, paying,
// completion, hand-over, confetti. Wired to the current environment's parts
// and the level's product row by the environment manager.
#include "cashier/gameplay/MoneyType.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class ProductHandler;
class Spawner;
class CamPositions;
class HandAnim;

class GameController : public engine::Component {
public:
    static engine::Handle<GameController> instance;

    engine::Handle<engine::Text> spawnInfo;
    engine::Handle<engine::Object> confetti;

    void Init(ProductHandler* refHandler, Spawner* refSpawner, CamPositions* refCamPosHandler,
              HandAnim* currentHandAnim);
    void OnProductSelected(int price);
    void InitSpawner(MoneyType currentType);
    void HandleSpawner(MoneyType currentType);
    void SetSpawnValue(int val);
    void SetSpawnInfo(float val);
    void OnGameCompleted();
    void GiveProduct();
    void ShowConfettiParticles();

    bool IsCompleted() const { return isCompleted; }

protected:
    void OnCreate() override { instance = this; }

private:
    void ShowProducts();

    engine::Handle<ProductHandler> productHandler;
    engine::Handle<Spawner> spawner;
    engine::Handle<CamPositions> camPosHandler;
    engine::Handle<HandAnim> handAnim;
    bool isCompleted = false;
};
