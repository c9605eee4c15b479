#pragma once
// Keeps the paying hand inside its range after the finger has moved it, moves
// the spawner with it, and slides the table camera at the range's edges.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class CamPositions;
class Spawner;

class DragHand : public engine::Component {
public:
    float minX = -1, maxX = 1;
    float minY = -1, maxY = 1;
    float z = 0;
    engine::Handle<Spawner> spawner;
    engine::Vector3 spawnerOffset{0};     // from the hand, while it pays in coins
    engine::Vector3 noteSpawnerOffset{0}; // and while it pays in notes
    engine::Handle<CamPositions> cam;
    float minCamX = -0.2f;
    float maxCamX = 0.2f;

protected:
    void OnEnable() override { myDefaultX = transform().LocalPosition().x; }
    void LateUpdate() override;

private:
    void SetCamX(float x);

    float myDefaultX = 0;
};
