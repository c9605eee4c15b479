#pragma once
// The main directional light and the device-quality components that set its
// shadows, the quality level, the render scale and the frame-rate target from
// the device's memory.
namespace engine {
class Light;
class Scene;
} // namespace engine

namespace kit {

engine::Light* BuildLightAndQuality(engine::Scene& scene);

} // namespace kit
