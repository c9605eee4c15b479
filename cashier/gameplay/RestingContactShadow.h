#pragma once
// A money piece's soft contact shadow (drawn where the light casts no shadow
// map) shows only while the piece rests: the disc lies on the plane of the
// piece's lowest point, so under a piece still falling it would hang in the
// air around it as a dark ring. Hidden from the moment the piece is handed
// out until it has lain still a moment (a piece is placed at rest and pushed
// only in the next physics step), hidden again as soon as it moves.
#include "engine/core/Component.h"

class RestingContactShadow : public engine::Component {
public:
    ENGINE_CLONEABLE(RestingContactShadow)

    // Speeds (m/s) under which a piece counts as resting, and over which it
    // moves again: apart, so that a piece settling does not flicker its shadow.
    static constexpr float RestingSpeed = 0.3f;
    static constexpr float MovingSpeed = 0.8f;
    // How long a piece stays under the resting speed before its shadow shows.
    static constexpr float RestingSeconds = 0.1f;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Show(bool shown);

    float resting = 0; // seconds under the resting speed
};
