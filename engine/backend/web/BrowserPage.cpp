/*
 * Small JavaScript snippets read the page's URL, window size and memory, and the methods turn
 * their answers into checked C++ values. Parameter fetches the raw text, and both number readers
 * go through it and reject malformed text whole. Nothing is cached, so each call sees the page as
 * it is then.
 */
#include "engine/backend/web/BrowserPage.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

// clang-format off
// The parameter's value as a fresh string (the caller frees it), or null.
EM_JS(char*, QueryParameter, (const char* name), {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

EM_JS(int, ViewportWidth, (), { return window.innerWidth | 0; });
EM_JS(int, ViewportHeight, (), { return window.innerHeight | 0; });
EM_JS(double, PixelRatio, (), { return window.devicePixelRatio || 1; });
// Gigabytes, rounded by the browser (0.25 to 8); 0 where it does not say.
EM_JS(double, DeviceMemoryGB, (), { return navigator.deviceMemory || 0; });
// clang-format on

} // namespace

std::optional<std::string> BrowserPage::Parameter(const std::string& name) {
    char* value = QueryParameter(name.c_str());
    if (!value) return std::nullopt;
    // Copied before the free, since the buffer was allocated by the script and is owned here. A
    // parameter present without a value gives an empty string, not none.
    std::string text(value);
    std::free(value);
    return text;
}

std::optional<int> BrowserPage::IntParameter(const std::string& name) {
    std::optional<std::string> text = Parameter(name);
    // Nine digits at most keep the value, up to 999999999, inside an int, so atoi cannot overflow.
    if (!text || text->empty() || text->size() > 9 ||
        !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::atoi(text->c_str());
}

std::optional<double> BrowserPage::NumberParameter(const std::string& name) {
    std::optional<std::string> text = Parameter(name);
    if (!text) return std::nullopt;
    const auto digits = [](std::string_view part, size_t most) {
        return !part.empty() && part.size() <= most &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const size_t point = text->find('.');
    // Without a point, find gives npos and this takes the whole text. "2.5" splits into "2" and
    // "5"; "5.", ".5" and "1.2.3" fail the digit checks.
    const std::string_view whole = std::string_view(*text).substr(0, point);
    if (!digits(whole, 9) ||
        (point != std::string::npos && !digits(std::string_view(*text).substr(point + 1), 6)))
        return std::nullopt;
    return std::strtod(text->c_str(), nullptr);
}

Viewport BrowserPage::Current() {
    return {ViewportWidth(), ViewportHeight(), PixelRatio()};
}

Viewport BrowserPage::PortraitArea(const Viewport& viewport, int largestSide) {
    Viewport area = viewport;
    area.width = std::max(1, std::min(viewport.width, viewport.height * 3 / 4));
    area.height = std::max(1, viewport.height);
    const int longer = std::max(area.width, area.height);
    // An 800 by 1600 area at ratio 3 would need 4800 device pixels; with a limit of 4096 the ratio
    // drops to 2.56. The CSS size stays.
    if (longer * area.pixelRatio > largestSide) area.pixelRatio = double(largestSide) / longer;
    return area;
}

std::optional<int> BrowserPage::DeviceMemoryMB() {
    const double gigabytes = DeviceMemoryGB();
    // Zero means the browser reports nothing; 0.25 becomes 256.
    if (gigabytes <= 0) return std::nullopt;
    return int(gigabytes * 1024);
}

double BrowserPage::MillisecondsSinceNavigation() {
    return emscripten_get_now();
}

} // namespace engine
