#pragma once
// What the page the game runs in tells about itself: URL parameters, the
// viewport, the device's memory as the browser reports it, timing since the
// navigation started. Only for the browser build (emscripten).
#include <optional>
#include <string>

namespace engine {

struct Viewport {
    int width = 0; // CSS pixels
    int height = 0;
    double pixelRatio = 1; // device pixels per CSS pixel

    friend bool operator==(const Viewport&, const Viewport&) = default;
};

class BrowserPage {
public:
    // The value of `name` in the page's query string (`?dev=1&ram=512`), if present.
    static std::optional<std::string> Parameter(const std::string& name);
    // An integer parameter; none when missing or not a whole non-negative number.
    static std::optional<int> IntParameter(const std::string& name);
    // A non-negative decimal parameter ("4", "2.5"); none when missing or not
    // such a number of at most 9 digits before the point and 6 after it.
    static std::optional<double> NumberParameter(const std::string& name);

    // The layout viewport (window.innerWidth and innerHeight) and the pixel ratio.
    static Viewport Current();
    // The most device pixels a canvas side has: every WebGL 2 device of the
    // game's reach draws into 4096, and a larger frame would cost more memory
    // than a phone's browser gives a page.
    static constexpr int kLargestCanvasSide = 4096;

    // The portrait area of the game inside a viewport: its full height, and a
    // width of at most three quarters of that, so a landscape window or a
    // rotated phone shows an upright column rather than a stretched scene. Its
    // pixel ratio is the viewport's, lowered where the area would otherwise
    // be more than `largestSide` device pixels wide or high (the browser then
    // scales the smaller canvas up).
    static Viewport PortraitArea(const Viewport& viewport, int largestSide = kLargestCanvasSide);

    // navigator.deviceMemory in megabytes, where the browser reports it.
    static std::optional<int> DeviceMemoryMB();

    // Milliseconds since the navigation started (performance.now()).
    static double MillisecondsSinceNavigation();
};

} // namespace engine
