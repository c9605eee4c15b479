#include "template/quality/QualitySettingsAndroid.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Culture.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "template/quality/QualitySettingsGeneral.h"

#include <charconv>

using Tier = QualitySettingsGeneral::DeviceCapabilities;

engine::Handle<QualitySettingsAndroid> QualitySettingsAndroid::Instance;

namespace {
// HIGH, NORMAL and LOW in turn, each from its own threshold; a missing
// threshold ends the choice without a tier.
std::optional<Tier> ChooseTier(float ram, const std::vector<float>& thresholds) {
    constexpr Tier order[] = {Tier::HIGH, Tier::NORMAL, Tier::LOW};
    for (size_t i = 0; i < std::size(order); ++i) {
        if (i >= thresholds.size()) return std::nullopt;
        if (ram >= thresholds[i]) return order[i];
    }
    return Tier::VERY_LOW;
}

// A number as the invariant format reads it: white space around it and a
// leading sign allowed ("+7.3" as well as "-1"), a point as decimal mark.
std::optional<float> ParseInvariant(std::string_view piece) {
    constexpr std::string_view white = " \t\r\n";
    const size_t first = piece.find_first_not_of(white);
    if (first == std::string_view::npos) return std::nullopt;
    piece = piece.substr(first, piece.find_last_not_of(white) - first + 1);
    // from_chars takes a minus but no plus; a plus may not be followed by a second sign.
    if (piece.front() == '+') {
        piece.remove_prefix(1);
        if (piece.empty() || piece.front() == '-' || piece.front() == '+') return std::nullopt;
    }
    float v = 0;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
    if (ec != std::errc() || ptr != piece.data() + piece.size()) return std::nullopt;
    return v;
}
} // namespace

void QualitySettingsAndroid::OnCreate() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void QualitySettingsAndroid::Update() {
    QualitySettingsGeneral* manager = QualitySettingsGeneral::Instance.Get();
    if (!manager || !manager->QualityManagerAvailable || _isSetted) return;
    _isSetted = true;
    QualitySettingOnEnable();
}

std::optional<std::vector<float>> QualitySettingsAndroid::ParseThresholds(std::string_view text) {
    std::vector<float> values;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string_view::npos) end = text.size();
        std::optional<float> v = ParseInvariant(text.substr(start, end - start));
        if (!v) return std::nullopt;
        values.push_back(*v);
        start = end + 1;
    }
    return values;
}

void QualitySettingsAndroid::QualitySettingOnEnable() {
    QualitySettingsGeneral& m = *QualitySettingsGeneral::Instance;
    auto& quality = engine::QualitySettings::Current();
    quality.SetTargetFrameRate(30);
    // Parsed before anything is logged: a bad thresholds text ends the step there.
    auto thresholds = ParseThresholds(m.AndroidRamValues());
    if (!thresholds) return; // the start setting stays
    const float ram = static_cast<float>(engine::DeviceInfo::SystemMemoryMB()) * (1.0f / 1024.0f);
    engine::Log::Info("Device Ram = " + engine::Culture::General(ram));

    std::optional<Tier> chosen = ChooseTier(ram, *thresholds);
    if (!chosen) return;
    const Tier tier = *chosen;

    if (tier == Tier::HIGH) quality.SetTargetFrameRate(60);
    m.CurrentDeviceCapability = tier;
    switch (tier) {
    case Tier::VERY_LOW:
        m.SetQualityIndexForVeryLowEnd();
        break;
    case Tier::LOW:
        m.SetQualityIndexForLowEnd();
        break;
    case Tier::NORMAL:
        m.SetQualityIndexForNormalLevel();
        break;
    case Tier::HIGH:
        m.SetQualityIndexForHighEnd();
        break;
    }
    m.SetRenderScale();
    switch (tier) {
    case Tier::VERY_LOW:
        m.SetShadowsForVeryLowEnd();
        break;
    case Tier::LOW:
        m.SetShadowsForLowEnd();
        break;
    case Tier::NORMAL:
        m.SetShadowForNormalLevel();
        break;
    case Tier::HIGH:
        m.SetShadowForHighEnd();
        break;
    }
}
