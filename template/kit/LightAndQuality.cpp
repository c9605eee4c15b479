/*
 * Creates the scene's directional light with soft shadows and one object that carries the general,
 * Android and iOS quality components. The general component receives the light and the render
 * pipelines of the current quality settings.
 */
#include "template/kit/LightAndQuality.h"

#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "template/quality/QualitySettingsAndroid.h"
#include "template/quality/QualitySettingsGeneral.h"
#include "template/quality/QualitySettingsIos.h"

namespace kit {

engine::Light* BuildLightAndQuality(engine::Scene& scene) {
    engine::Object* lightObject = scene.CreateObject("DirectionalLight");
    lightObject->transform().SetLocalEulerAngles({50, -30, 0});
    auto* light = lightObject->AddComponent<engine::Light>();
    light->shadows = engine::LightShadows::Soft;

    engine::Object* quality = scene.CreateObject("QualityManager");
    quality->SetActive(false); // the manager's fields are scene data, set before it is created
    auto* manager = quality->AddComponent<QualitySettingsGeneral>();
    manager->directionalLight = light;
    auto& levels = engine::QualitySettings::Current();
    // Quality levels 0 to 3 map to very low, low, medium and high, so the settings must hold at
    // least four levels in that order.
    manager->VeryLowRenderPipelineAsset = levels.Level(0).pipeline;
    manager->LowRenderPipelineAsset = levels.Level(1).pipeline;
    manager->MediumRenderPipelineAsset = levels.Level(2).pipeline;
    manager->HighRenderPipelineAsset = levels.Level(3).pipeline;
    quality->AddComponent<QualitySettingsAndroid>();
    quality->AddComponent<QualitySettingsIos>();
    // Activated only after all three components are attached and the light and pipelines are
    // assigned.
    quality->SetActive(true);
    return light;
}

} // namespace kit
