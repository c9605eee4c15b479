/*
 * Looks up a money piece's rigid body afresh on each call and keeps nothing in between. For a
 * piece without one, Has answers false and the other methods do nothing.
 */
#include "game/gameplay/MoneyBody.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

bool MoneyBody::Has(engine::Object& piece) {
    return piece.GetComponent<engine::Rigidbody>() != nullptr;
}

void MoneyBody::AddForce(engine::Object& piece, engine::Vector3 force) {
    if (auto* body = piece.GetComponent<engine::Rigidbody>())
        body->AddForce(force, engine::ForceMode::Force);
}

void MoneyBody::AddTorque(engine::Object& piece, engine::Vector3 torque) {
    if (auto* body = piece.GetComponent<engine::Rigidbody>())
        body->AddTorque(torque, engine::ForceMode::Force);
}

void MoneyBody::Remove(engine::Object& piece) {
    if (auto* body = piece.GetComponent<engine::Rigidbody>()) engine::Destroy(body);
}
