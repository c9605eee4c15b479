#pragma once
// The hint's beat: every `period` seconds of game time the glove taps (it
// pushes in towards the product and springs back, a little smaller at the
// press) and a ring spreads from its fingertip and fades, like a tap's ripple.
// It runs beside HandAnim, which slides the whole hint along the row; the
// glove leans towards the screen's middle, its palm hanging away from the
// edge it is near (upright in the middle), so it never leaves the picture.
#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

class HintPulse : public engine::Component {
public:
    engine::Handle<engine::Transform> glove;
    engine::Handle<engine::MeshRenderer> ring;
    float period = 1.0f;
    float pressSeconds = 0.25f;
    float pressDepth = 0.03f;             // world units towards the product at the press
    float ringFrom = 1.8f, ringTo = 2.8f; // the ring's scale as it spreads
    float lean = 22;                      // degrees, at `leanReach` from the middle
    float leanReach = 0.3f;               // the hint's local x

    // 0 at rest, 1 at the deepest point of a press.
    float Press() const { return press_; }
    float RingScale() const { return ringScale_; }
    float RingAlpha() const { return ringAlpha_; }
    // Poses the glove and the ring for where the hint is and the beat's time
    // (every frame; at once after the hint is moved by hand).
    void Pose();

protected:
    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0;
    float press_ = 0, ringScale_ = 0, ringAlpha_ = 0;
    engine::Vector3 gloveRest_{0}, gloveScale_{1};
};
