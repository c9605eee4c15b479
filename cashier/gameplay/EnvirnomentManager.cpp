/*
 * Turns on the environment roots of the requested type and turns the others off, then copies the
 * selected entry's fog into the current render settings. Init has to run before
 * InitGameController, which searches under the root that Init stored in currentEnv.
 */
#include "cashier/gameplay/EnvirnomentManager.h"

#include "cashier/gameplay/CamPositions.h"
#include "cashier/gameplay/GameController.h"
#include "cashier/gameplay/HandAnim.h"
#include "cashier/gameplay/Spawner.h"
#include "engine/render/RenderSettings.h"

engine::Handle<EnvirnomentManager> EnvirnomentManager::instance;

void EnvirnomentManager::Init(EnvirnomentType type) {
    for (const Env& e : envirnoments) {
        engine::Object* root = e.env.Get();
        if (e.envType == type) {
            if (root) root->SetActive(true);
            // This is a copy, so later changes to the list do not reach it; if two entries share a
            // type, the last one is kept.
            currentEnv = e;
        } else if (root) {
            root->SetActive(false);
        }
    }
    engine::RenderSettings& scene = engine::RenderSettings::Current();
    if (!currentEnv.enableFog) {
        scene.fog = false;
        return;
    }
    scene.fogColor = currentEnv.fogColor;
    scene.fogStartDistance = currentEnv.fogStart;
    scene.fogEndDistance = currentEnv.fogEnd;
    scene.fog = true;
}

void EnvirnomentManager::InitGameController(ProductHandler* productHandler) {
    // Without a root the three lookups give null, and the controller still receives the product
    // row.
    engine::Object* root = currentEnv.env.Get();
    Spawner* spawner = root ? root->GetComponentInChildren<Spawner>(true) : nullptr;
    CamPositions* cam = root ? root->GetComponentInChildren<CamPositions>(true) : nullptr;
    // The hint hand is looked for among active objects only.
    HandAnim* hand = root ? root->GetComponentInChildren<HandAnim>(false) : nullptr;
    if (auto* gc = GameController::instance.Get()) gc->Init(productHandler, spawner, cam, hand);
}
