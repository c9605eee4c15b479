#pragma once
// A money piece that goes over the counter's edge falls on out of the
// picture. Once it is below the counter's top it is put away (made inactive)
// as soon as it has left the camera's view, or when it is no longer simulated
// (its rigid body removed), which would leave it hanging in the air in front
// of the counter. What it paid was counted when it was dropped; only its look
// goes.
#include "engine/core/Component.h"

class FallOffCounter : public engine::Component {
public:
    ENGINE_CLONEABLE(FallOffCounter)

    float counterTop = 1; // the world height of the counter's top

    // How far below the top a piece counts as fallen: a piece lying in a pile
    // may sink a hair into the counter.
    static constexpr float FallenDepth = 0.05f;

protected:
    void LateUpdate() override;

private:
    bool OutOfView() const;
};
