#pragma once
// Sorts the device into a tier by its memory, once, and applies that tier.
#include "engine/core/Component.h"

#include <optional>
#include <string_view>
#include <vector>

class QualitySettingsAndroid : public engine::Component {
public:
    static engine::Handle<QualitySettingsAndroid> Instance;

    bool _isSetted = false;

    void QualitySettingOnEnable();

    // "7.3/5.3/3.6" → 7.3, 5.3, 3.6 with a point as decimal mark, whatever the
    // device's language (a leading sign and surrounding spaces are allowed);
    // none when any piece is not a number.
    static std::optional<std::vector<float>> ParseThresholds(std::string_view text);

protected:
    void OnCreate() override;
    void Update() override;
};
