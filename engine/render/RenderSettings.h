#pragma once
// Scene-wide look: fog and ambient light. The ambient light is a sky-to-ground
// blend: surfaces facing up get `ambientLight`, facing down `ambientGroundLight`. One set per
// engine; a scene load puts back the defaults, so each scene (or its environments) sets its own.
#include "engine/core/EngineModule.h"
#include "engine/math/Color.h"

namespace engine {

// Fog thickens linearly from the start to the end distance.
enum class FogMode { Linear };

class RenderSettings : public EngineModule {
public:
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    FogMode fogMode = FogMode::Linear;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    Color ambientGroundLight{0.2f, 0.2f, 0.2f, 1.0f};

    // The settings of the running engine.
    static RenderSettings& Current();

    // How much of a surface's colour survives at `distance` from the eye:
    // 1 before the start distance, 0 after the end, linear between; always 1
    // with fog off. An end at or before the start is a hard edge at the start.
    float FogFactor(float distance) const;

    void SceneUnloading(Scene&) override;
};

} // namespace engine
