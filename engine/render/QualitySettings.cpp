/*
 * Holds the list of quality levels and the index of the one in use, and works out which shadows a
 * light gets under it. The list starts with four defaults and is never replaced by an empty one,
 * which the clamping of indices relies on. Selecting a level only stores its index.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// Starts at the last level, the highest of the defaults.
QualitySettings::QualitySettings() : levels_(DefaultLevels()), current_(LevelCount() - 1) {}

QualitySettings& QualitySettings::Current() {
    return Engine::Current().GetModule<QualitySettings>();
}

std::vector<QualityLevel> QualitySettings::DefaultLevels() {
    auto level = [](std::string name, int mapSize, ShadowFiltering filtering, int samples) {
        // The pipeline's name is built before the string is moved from on the next line.
        auto asset = std::make_shared<RenderPipelineAsset>(name + " Pipeline");
        return QualityLevel{std::move(name), mapSize, filtering, std::move(asset), samples};
    };
    return {level("Very Low", 512, ShadowFiltering::Hard, 0),
            level("Low", 1024, ShadowFiltering::Hard, 2),
            level("Medium", 2048, ShadowFiltering::Soft, 4),
            level("High", 4096, ShadowFiltering::Soft, 4)};
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
    if (levels.empty()) {
        Log::Error("Quality levels: an empty list is refused; the levels stay as they were");
        return;
    }
    for (QualityLevel& level : levels)
        if (!level.pipeline) level.pipeline = std::make_shared<RenderPipelineAsset>(level.name);
    levels_ = std::move(levels);
    // If the new list is shorter, the selection falls to its last level: index 3 becomes 1 when
    // two levels remain.
    current_ = std::min(current_, LevelCount() - 1);
}

std::vector<std::string> QualitySettings::Names() const {
    std::vector<std::string> names;
    for (const QualityLevel& level : levels_)
        names.push_back(level.name);
    return names;
}

void QualitySettings::SetQualityLevel(int index) {
    current_ = std::clamp(index, 0, LevelCount() - 1);
}

// The reference points into the list, so SetLevels invalidates it.
const QualityLevel& QualitySettings::Level(int index) const {
    return levels_[std::clamp(index, 0, LevelCount() - 1)];
}

LightShadows QualitySettings::EffectiveShadows(const Light& light) const {
    const QualityLevel& level = CurrentLevel();
    if (light.shadows == LightShadows::None || level.shadowMapSize <= 0) return LightShadows::None;
    switch (level.shadowFiltering) {
    case ShadowFiltering::Off:
        return LightShadows::None;
    case ShadowFiltering::Hard:
        return LightShadows::Hard;
    case ShadowFiltering::Soft:
        // The level only limits a light: one set to hard shadows stays hard here.
        return light.shadows;
    }
    return light.shadows;
}

} // namespace engine
