#pragma once
// The render-pipeline settings of one quality level. Shared: whoever holds the
// asset of a level changes what that level draws with.
#include <string>

namespace engine {

class RenderPipelineAsset {
public:
    static constexpr float MinRenderScale = 0.1f;
    static constexpr float MaxRenderScale = 2.0f;

    explicit RenderPipelineAsset(std::string name_, float renderScale = 1.0f)
        : name(std::move(name_)) {
        SetRenderScale(renderScale);
    }

    std::string name;

    // The fraction of the screen resolution at which the 3D scene is drawn
    // (1 = full resolution), kept within [0.1, 2].
    float RenderScale() const { return renderScale_; }
    void SetRenderScale(float scale);

private:
    float renderScale_ = 1.0f;
};

} // namespace engine
