/*
 * LateUpdate clamps the hand's local position before deriving the spawner's from it, so the
 * spawner follows the corrected hand and not the raw drag.
 */
#include "cashier/gameplay/DragHand.h"

#include "cashier/gameplay/CamPositions.h"
#include "cashier/gameplay/Spawner.h"

#include <cmath>

void DragHand::LateUpdate() {
    engine::Vector3 p = transform().LocalPosition();
    p.z = z;
    // Between the edges and the rest position no camera value is sent, so the last one holds.
    if (p.x < minX) {
        p.x = minX;
        SetCamX(minCamX);
    }
    if (p.x > maxX) {
        p.x = maxX;
        SetCamX(maxCamX);
    }
    // Back near its rest position the camera returns to the middle.
    if (std::fabs(p.x - myDefaultX) < 0.05f) SetCamX(0);
    if (p.y < minY) p.y = minY;
    if (p.y > maxY) p.y = maxY;
    transform().SetLocalPosition(p);
    if (auto* s = spawner.Get()) {
        const bool notes = s->ItemToSpawn() == MoneyType::dollar;
        s->transform().SetLocalPosition(p + (notes ? noteSpawnerOffset : spawnerOffset));
    }
}

void DragHand::SetCamX(float x) {
    if (auto* c = cam.Get()) c->SetCamX(x);
}
