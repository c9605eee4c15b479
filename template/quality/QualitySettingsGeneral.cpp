/*
 * Sets up the quality manager and applies its per-tier values to the frame rate, quality level,
 * shadow light and render pipeline assets. OnCreate claims Instance, makes a fresh record and
 * copies it into the fields; Start then puts the normal tier in force. A platform step calls the
 * per-tier setters afterwards, and these work from the copied fields, not from the record. That
 * step has to store CurrentDeviceCapability and set the quality index before it calls
 * SetRenderScale, which depends on both.
 */
#include "template/quality/QualitySettingsGeneral.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "template/quality/RemoteConfig.h"
#include "template/save_load/GlobalVariables.h"

engine::Handle<QualitySettingsGeneral> QualitySettingsGeneral::Instance;

namespace {
void SetFrameRate(int fps) {
    engine::QualitySettings::Current().SetTargetFrameRate(fps);
}
} // namespace

void QualitySettingsGeneral::OnCreate() {
    // A manager that is turned off leaves Instance alone, so with no other manager the platform
    // steps keep waiting.
    if (!QualityManagerAvailable) return;
    if (!Instance) {
        Instance = this;
        // Has to run before SetVariables, which dereferences the record made here.
        EnableQualityManager();
        SetVariables();
    } else {
        engine::Destroy(&gameObject());
    }
    SetFrameRate(30);
    engine::Log::Info("FrameRate_setted_30_awake");
}

void QualitySettingsGeneral::Start() {
    // A second manager is on its way out: its start setting must not replace
    // the tier the first one has put in force.
    if (!QualityManagerAvailable || Instance.Get() != this) return;
    engine::Log::Info("FrameRate_setted_30_start");
    SetFrameRate(30);
    // Writes the overall mode first and learns whether shadows are on at all; only then may the
    // normal tier's mode replace it. With the default record the light is given 2, then 1.
    _isShadowsOn = HandleShadowsForAll();
    if (_isShadowsOn) SetShadowForNormalLevel();
    SetQualityIndexTo(_qualityIndexForNormalLevel);
}

void QualitySettingsGeneral::EnableQualityManager() {
    GlobalVariables::RemoteConfig = std::make_shared<RemoteConfig>();
}

void QualitySettingsGeneral::SetVariables() {
    const RemoteConfig& r = *GlobalVariables::RemoteConfig;
    // The choice is made once, during OnCreate, so _isIOS must be set before that.
    if (!_isIOS) {
        _toggleShadowForAll = r.ToggleShadowForAll;
        _toggleShadowForVeryLowEnd = r.ToggleShadowForVeryLowEnd;
        _toggleShadowForLowEnd = r.ToggleShadowForLowEnd;
        _toggleShadowForNormalLevel = r.ToggleShadowForNormalLevel;
        _toggleShadowForHighEnd = r.ToggleShadowForHighEnd;
        _qualityIndexForVeryLowEnd = r.QualityIndexForVeryLowEnd;
        _qualityIndexForLowEnd = r.QualityIndexForLowEnd;
        _qualityIndexForNormalLevel = r.QualityIndexForNormalLevel;
        _qualityIndexForHighEnd = r.QualityIndexForHighEnd;
        _androidRamValues = r.AndroidRamValues;
        _renderScaleForVeryLowEnd = r.RenderScaleForVeryLowEnd;
        _renderScaleForLowEnd = r.RenderScaleForLowEnd;
        _renderScaleForNormalLevel = r.RenderScaleForNormalLevel;
        _renderScaleForHighEnd = r.RenderScaleForHighEnd;
        return;
    }
    // iOS has no very-low tier: those fields and the thresholds keep their values.
    _toggleShadowForAll = r.ToggleShadowForAllIOS;
    _toggleShadowForLowEnd = r.ToggleShadowForLowEndIOS;
    _toggleShadowForNormalLevel = r.ToggleShadowForNormalLevelIOS;
    _toggleShadowForHighEnd = r.ToggleShadowForHighEndIOS;
    _qualityIndexForLowEnd = r.QualityIndexForLowEndIOS;
    _qualityIndexForNormalLevel = r.QualityIndexForNormalLevelIOS;
    _qualityIndexForHighEnd = r.QualityIndexForHighEndIOS;
    _renderScaleForLowEnd = r.RenderScaleForLowEndIOS;
    _renderScaleForNormalLevel = r.RenderScaleForNormalLevelIOS;
    _renderScaleForHighEnd = r.RenderScaleForHighEndIOS;
}

bool QualitySettingsGeneral::HandleShadowsForAll() {
    engine::Light* light = directionalLight.Get();
    if (!light) return false;
    // The mode is read back from the light, so the result is what the light reports. With no
    // light, shadows count as off and SetShadowIfOn does nothing from then on.
    light->SetShadowMode(_toggleShadowForAll);
    return light->ShadowMode() != 0;
}

void QualitySettingsGeneral::SetQualityIndexTo(int index) {
    // Stored first, because SetQualityIndex takes the level from this field.
    _qualityIndex = index;
    SetQualityIndex();
}

void QualitySettingsGeneral::SetQualityIndex() {
    engine::QualitySettings::Current().SetQualityLevel(_qualityIndex);
}

void QualitySettingsGeneral::SetShadowIfOn(int mode) {
    if (_isShadowsOn && directionalLight) directionalLight->SetShadowMode(mode);
}

void QualitySettingsGeneral::SetRenderScale() {
    const int level = engine::QualitySettings::Current().GetQualityLevel();
    // The tier picks the number, while the engine's level picks the asset that receives it. On
    // Android a LOW device has level 1 set beforehand, so 0.6 goes to LowRenderPipelineAsset.
    switch (CurrentDeviceCapability) {
    case DeviceCapabilities::VERY_LOW:
        _currentRenderScaleValue = _renderScaleForVeryLowEnd;
        break;
    case DeviceCapabilities::LOW:
        _currentRenderScaleValue = _renderScaleForLowEnd;
        break;
    case DeviceCapabilities::HIGH:
        _currentRenderScaleValue = _renderScaleForHighEnd;
        break;
    default:
        _currentRenderScaleValue = _renderScaleForNormalLevel;
        break;
    }
    switch (level) {
    case 0:
        SetRenderScaleForVeryLowEnd();
        break;
    case 1:
        SetRenderScaleForLowEnd();
        break;
    case 2:
        SetRenderScaleForNormalLevel();
        break;
    default:
        SetRenderScaleForHighEnd();
        break;
    }
}

void QualitySettingsGeneral::SetScaleOf(const std::shared_ptr<engine::RenderPipelineAsset>& asset) {
    if (asset) asset->SetRenderScale(_currentRenderScaleValue);
}
