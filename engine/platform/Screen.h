#pragma once
// The size of the screen in pixels, as the back end reports it. Headless runs
// and tests keep the portrait phone size unless they set another.
#include "engine/math/Vector.h"

namespace engine {

class Screen {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    static int Width();
    static int Height();
    static Vector2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    // Sizes below one pixel are raised to one, so aspect ratios stay finite.
    static void SetSize(int width, int height);
    static void ResetToDefault() { SetSize(DefaultWidth, DefaultHeight); }
};

} // namespace engine
