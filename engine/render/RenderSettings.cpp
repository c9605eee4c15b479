/*
 * Computes linear fog and restores the default look when a scene unloads.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    return Engine::Current().GetModule<RenderSettings>();
}

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 1.0f;
    // Also keeps a zero or negative span out of the division below.
    if (fogEndDistance <= fogStartDistance) return distance < fogStartDistance ? 1.0f : 0.0f;
    // With start 0 and end 300, distance 75 gives 225 / 300 = 0.75.
    return math::Clamp01((fogEndDistance - distance) / (fogEndDistance - fogStartDistance));
}

void RenderSettings::SceneUnloading(Scene&) {
    // A field added to the class needs a line here, or its value outlives the scene.
    RenderSettings defaults;
    fog = defaults.fog;
    fogColor = defaults.fogColor;
    fogStartDistance = defaults.fogStartDistance;
    fogEndDistance = defaults.fogEndDistance;
    fogMode = defaults.fogMode;
    ambientLight = defaults.ambientLight;
    ambientGroundLight = defaults.ambientGroundLight;
}

} // namespace engine
