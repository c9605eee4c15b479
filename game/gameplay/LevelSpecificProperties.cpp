/*
 * When enabled, hands the environment manager the level's environment type, then its product
 * handler; without a manager it does nothing.
 */
#include "game/gameplay/LevelSpecificProperties.h"

#include "game/gameplay/EnvirnomentManager.h"
#include "game/gameplay/ProductHandler.h"

void LevelSpecificProperties::OnEnable() {
    auto* manager = EnvirnomentManager::instance.Get();
    if (!manager) return;
    manager->Init(envType);
    manager->InitGameController(productHandler.Get());
}
