#pragma once
// Shows the paying hand's model only while the spawner drops money: before a
// product is chosen the hand would stand in front of the cashier.
#include "engine/core/Component.h"

class Spawner;

class PayingHandLook : public engine::Component {
public:
    engine::Handle<Spawner> spawner;

protected:
    void LateUpdate() override;
};
