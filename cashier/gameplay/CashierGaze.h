#pragma once
// Where the cashier looks: at the hint while the player is to choose (so his
// eyes follow it over the products), at the counter under the paying hand
// while money drops, down at the takings while he pulls them in, and at the
// player otherwise. It only chooses the point; the engine's Gaze turns the eyes.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <optional>

class Spawner;

class CashierGaze : public engine::Component {
public:
    engine::Handle<engine::Object> hint;
    engine::Handle<Spawner> spawner;
    float counterY = 1.0f;         // the world height of the counter top
    engine::Vector3 sweepPoint{0}; // where the takings are pulled in, in world space

    // The point chosen this frame, or none (eyes at rest).
    std::optional<engine::Vector3> Choose() const;

protected:
    void Update() override;
};
