#pragma once
// The rigid body of a money piece, as the spawner uses it: pushed once in the
// plain force mode when placed, removed a few seconds later.
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class MoneyBody {
public:
    static bool Has(engine::Object& piece);
    static void AddForce(engine::Object& piece, engine::Vector3 force);
    static void AddTorque(engine::Object& piece, engine::Vector3 torque);
    // Leaves the collider as a static one that moves with the piece.
    static void Remove(engine::Object& piece);
};
