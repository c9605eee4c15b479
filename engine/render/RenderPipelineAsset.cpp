/*
 * Stores a render scale clamped to its limits; NaN, which clamp would pass through, is ignored.
 */
#include "engine/render/RenderPipelineAsset.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RenderPipelineAsset::SetRenderScale(float scale) {
    if (std::isnan(scale)) return;
    renderScale_ = std::clamp(scale, MinRenderScale, MaxRenderScale);
}

} // namespace engine
