/*
 * Writes the shop's values once per enable, so later changes to these fields wait for the next
 * enable.
 */
#include "cashier/gameplay/ShopLighting.h"

#include "engine/core/Object.h"
#include "engine/render/RenderSettings.h"

void ShopLighting::OnEnable() {
    if (engine::Light* l = light.Get()) {
        l->transform().SetEulerAngles(angles);
        l->color = color;
        l->intensity = intensity;
        l->shadowStrength = shadowStrength;
        l->shadowCenter = shadowCenter;
        l->shadowRadius = shadowRadius;
    }
    // Set even when the light handle is empty.
    engine::RenderSettings& scene = engine::RenderSettings::Current();
    scene.ambientLight = ambientSky;
    scene.ambientGroundLight = ambientGround;
}
