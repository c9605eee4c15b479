#pragma once
// A product's model and its two flights: to its resting slot while it is paid
// for, and from there to the table, where its landing sets off the confetti.
#include "engine/core/Component.h"

class EndProdcut : public engine::Component {
public:
    engine::Handle<engine::Transform> uiTarget;
    engine::Handle<engine::Transform> tableTarget;

    void MoveToUI();
    void MoveToTable();

private:
    void FlyTo(engine::Transform& target, bool confettiOnLanding);
};
