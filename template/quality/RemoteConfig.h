#pragma once
// The remote-configuration record: device-memory thresholds and, per device
// tier, shadow mode, quality level and render scale for Android and iOS. No
// value is ever fetched, so every record holds these defaults.
#include <optional>
#include <string>

class RemoteConfig {
public:
    int ToggleShadowForAll = 2;
    int ToggleShadowForVeryLowEnd = 0;
    int ToggleShadowForLowEnd = 0;
    int ToggleShadowForNormalLevel = 1;
    int ToggleShadowForHighEnd = 0;
    int QualityIndexForVeryLowEnd = 0;
    int QualityIndexForLowEnd = 1;
    int QualityIndexForNormalLevel = 2;
    int QualityIndexForHighEnd = 3;
    std::string AndroidRamValues = "7.3/5.3/3.6";
    float RenderScaleForVeryLowEnd = 0.5f;
    float RenderScaleForLowEnd = 0.6f;
    float RenderScaleForNormalLevel = 0.8f;
    float RenderScaleForHighEnd = 1.0f;
    int ToggleShadowForAllIOS = 2;
    int ToggleShadowForLowEndIOS = 0;
    int ToggleShadowForNormalLevelIOS = 1;
    int ToggleShadowForHighEndIOS = 2;
    int QualityIndexForLowEndIOS = 1;
    int QualityIndexForNormalLevelIOS = 2;
    int QualityIndexForHighEndIOS = 3;
    float RenderScaleForLowEndIOS = 0.5f;
    float RenderScaleForNormalLevelIOS = 0.8f;
    float RenderScaleForHighEndIOS = 1.0f;
    std::string DefaultLevelOrder = "1/2/3/4";
    std::optional<std::string> CurrentLevelOrder; // absent until a fetch sets it
};
