#pragma once
// The hint hand shown while a product is to be chosen: it pauses 0.5 s,
// slides linearly to `endX` in 1 s, pauses, slides back, until hidden.
#include "engine/core/Component.h"

class HandAnim : public engine::Component {
public:
    float startX = 0;
    float endX = 1;

    void HideAnim();

protected:
    void OnEnable() override;

private:
    void MoveToEnd() { StartRoutine(MoveRoutine(endX, 0.5f, 1.0f)); }
    void MoveToStart() { StartRoutine(MoveRoutine(startX, 0.5f, 1.0f)); }
    engine::Routine MoveRoutine(float targetX, float delay, float duration);
    void SetLocalX(float x);
};
