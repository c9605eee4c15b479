#pragma once
// On a level object: its product row and its environment. Enabling the level
// object sets the level up.
#include "cashier/gameplay/EnvirnomentType.h"
#include "engine/core/Component.h"

class ProductHandler;

class LevelSpecificProperties : public engine::Component {
public:
    engine::Handle<ProductHandler> productHandler;
    EnvirnomentType envType = EnvirnomentType::Env1;

protected:
    void OnEnable() override;
};
