/*
 * Keeps two scales apart: the device tier in CurrentDeviceCapability and the engine's quality
 * level in _qualityIndex, linked only by the per-tier index fields. The public per-tier setters
 * are thin calls into private helpers for level, shadow mode and render scale. Platform components
 * reach the manager through Instance and call these setters once it is available.
 */
#pragma once
// The device-quality manager: holds the per-tier values (copied from the
// remote-configuration record), applies a neutral start setting (normal tier,
// 30 frames per second) and offers the per-tier setters.
#include "engine/core/Component.h"
#include "engine/render/Light.h"
#include "engine/render/RenderPipelineAsset.h"

#include <cstdint>
#include <memory>
#include <string>

class QualitySettingsGeneral : public engine::Component {
public:
    enum class DeviceCapabilities : std::uint8_t { VERY_LOW = 0, LOW = 1, NORMAL = 2, HIGH = 3 };

    static engine::Handle<QualitySettingsGeneral> Instance;

    engine::Handle<engine::Light> directionalLight;
    int _qualityIndex = 0;
    // Decided in Start; while false, the tier shadow setters leave the light untouched.
    bool _isShadowsOn = false;
    int _toggleShadowForAll = 0;
    int _toggleShadowForVeryLowEnd = 0;
    int _toggleShadowForLowEnd = 0;
    int _toggleShadowForNormalLevel = 0;
    int _toggleShadowForHighEnd = 0;
    int _qualityIndexForVeryLowEnd = 0;
    int _qualityIndexForLowEnd = 1;
    int _qualityIndexForNormalLevel = 2;
    int _qualityIndexForHighEnd = 3;
    std::string _androidRamValues;
    // The initial values of the tier fields hold only until SetVariables runs. Without _isIOS this
    // one goes from 0.3 to the record's 0.5; with it, 0.3 stays.
    float _renderScaleForVeryLowEnd = 0.3f;
    float _renderScaleForLowEnd = 0.5f;
    float _renderScaleForNormalLevel = 0.8f;
    float _renderScaleForHighEnd = 1.0f;
    float _currentRenderScaleValue = 0;
    // Levels 0, 1 and 2 use the first three assets in this order, and other levels the last. An
    // empty pointer is skipped.
    std::shared_ptr<engine::RenderPipelineAsset> VeryLowRenderPipelineAsset;
    std::shared_ptr<engine::RenderPipelineAsset> LowRenderPipelineAsset;
    std::shared_ptr<engine::RenderPipelineAsset> MediumRenderPipelineAsset;
    std::shared_ptr<engine::RenderPipelineAsset> HighRenderPipelineAsset;
    bool QualityManagerAvailable = true;
    DeviceCapabilities CurrentDeviceCapability = DeviceCapabilities::NORMAL;
    bool _isIOS = false;

    const std::string& AndroidRamValues() const { return _androidRamValues; }
    // Outside iOS, OnCreate overwrites this text, so a change must come after it and before the
    // Android step, which parses the text once.
    void SetAndroidRamValues(std::string text) { _androidRamValues = std::move(text); }

    void EnableQualityManager();
    void SetQualityIndexForVeryLowEnd() { SetQualityIndexTo(_qualityIndexForVeryLowEnd); }
    void SetQualityIndexForLowEnd() { SetQualityIndexTo(_qualityIndexForLowEnd); }
    void SetQualityIndexForNormalLevel() { SetQualityIndexTo(_qualityIndexForNormalLevel); }
    void SetQualityIndexForHighEnd() { SetQualityIndexTo(_qualityIndexForHighEnd); }
    void SetQualityIndex();
    void SetShadowsForVeryLowEnd() { SetShadowIfOn(_toggleShadowForVeryLowEnd); }
    void SetShadowsForLowEnd() { SetShadowIfOn(_toggleShadowForLowEnd); }
    void SetShadowForNormalLevel() { SetShadowIfOn(_toggleShadowForNormalLevel); }
    void SetShadowForHighEnd() { SetShadowIfOn(_toggleShadowForHighEnd); }
    void SetRenderScale();
    // These four choose only the asset; the number written is _currentRenderScaleValue, which
    // SetRenderScale fills in first.
    void SetRenderScaleForVeryLowEnd() { SetScaleOf(VeryLowRenderPipelineAsset); }
    void SetRenderScaleForLowEnd() { SetScaleOf(LowRenderPipelineAsset); }
    void SetRenderScaleForNormalLevel() { SetScaleOf(MediumRenderPipelineAsset); }
    void SetRenderScaleForHighEnd() { SetScaleOf(HighRenderPipelineAsset); }

protected:
    void OnCreate() override;
    void Start() override;

private:
    void SetVariables();
    bool HandleShadowsForAll();
    void SetQualityIndexTo(int index);
    void SetShadowIfOn(int mode);
    void SetScaleOf(const std::shared_ptr<engine::RenderPipelineAsset>& asset);
};
