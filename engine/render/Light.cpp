/*
 * Stores a shadow mode given as a number, clamped before the cast so that the enum holds a named
 * value: 7 becomes 2.
 */
#include "engine/render/Light.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine {

void Light::SetShadowMode(int mode) {
    int clamped = std::clamp(mode, 0, 2);
    if (clamped != mode)
        Log::Warning("Light shadow mode " + std::to_string(mode) + " is not 0, 1 or 2; using " +
                     std::to_string(clamped));
    shadows = static_cast<LightShadows>(clamped);
}

} // namespace engine
