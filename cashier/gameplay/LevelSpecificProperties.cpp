/*
 * Selects the environment first, because InitGameController looks for its parts inside the one
 * Init chose.
 */
#include "cashier/gameplay/LevelSpecificProperties.h"

#include "cashier/gameplay/EnvirnomentManager.h"
#include "cashier/gameplay/ProductHandler.h"

void LevelSpecificProperties::OnEnable() {
    auto* manager = EnvirnomentManager::instance.Get();
    if (!manager) return;
    manager->Init(envType);
    manager->InitGameController(productHandler.Get());
}
