#pragma once
// The project's quality levels, the level in force and the frame-rate target.
// Levels are project data: the engine starts with four (0 "Very Low" to
// 3 "High") that a project may replace. Each level names its shadow-map size,
// its shadow filtering, its render-pipeline asset (which holds the render scale)
// and how many samples a pixel of the scene takes for smooth edges.
// The engine starts at the highest level, until the project picks one.
#include "engine/core/EngineModule.h"
#include "engine/render/Light.h"
#include "engine/render/RenderPipelineAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The best shadows a level draws: lights asking for more get this.
enum class ShadowFiltering { Off, Hard, Soft };

struct QualityLevel {
    std::string name;
    int shadowMapSize = 1024; // texels per side
    ShadowFiltering shadowFiltering = ShadowFiltering::Soft;
    std::shared_ptr<RenderPipelineAsset> pipeline;
    // Multisampling of the scene: 0 or 1 off; 2 or 4 where a phone's GPU
    // resolves it cheaply (the defaults: off at Very Low, 2 at Low, 4 above).
    int msaaSamples = 0;
};

class QualitySettings : public EngineModule {
public:
    // Platform default: the display's refresh rate (or as fast as possible headless).
    static constexpr int DefaultFrameRate = -1;

    QualitySettings();

    // The settings of the running engine.
    static QualitySettings& Current();
    static std::vector<QualityLevel> DefaultLevels();

    // Replaces the levels; keeps the current index if it still exists, else the last level.
    // An empty list is refused (there is always at least one level).
    void SetLevels(std::vector<QualityLevel> levels);
    const std::vector<QualityLevel>& Levels() const { return levels_; }
    int LevelCount() const { return static_cast<int>(levels_.size()); }
    std::vector<std::string> Names() const;

    int GetQualityLevel() const { return current_; }
    // Indices outside the levels are clamped to the nearest level.
    void SetQualityLevel(int index);
    const QualityLevel& CurrentLevel() const { return levels_[current_]; }
    const QualityLevel& Level(int index) const;
    RenderPipelineAsset& PipelineAsset(int index) const { return *Level(index).pipeline; }
    // The render scale of the current level's pipeline asset.
    float CurrentRenderScale() const { return CurrentLevel().pipeline->RenderScale(); }

    // The shadows `light` casts at the current level.
    LightShadows EffectiveShadows(const Light& light) const;

    // Frames per second the frame loop aims for; 0 or less is the platform default.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

private:
    std::vector<QualityLevel> levels_;
    int current_ = 0;
    int targetFrameRate_ = DefaultFrameRate;
};

} // namespace engine
