#include "game/gameplay/MoneyBody.h"

bool MoneyBody::Has(engine::Object&) {
    return false;
}
void MoneyBody::AddForce(engine::Object&, engine::Vector3) {}
void MoneyBody::AddTorque(engine::Object&, engine::Vector3) {}
void MoneyBody::Remove(engine::Object&) {}
