#pragma once
// A float as the JSON number with the fewest digits that reads back as the
// same single-precision value ("1.1", not "1.100000023841858").
#include <charconv>
#include <cstdlib>
#include <string>

namespace engine::nrbf {

inline double JsonFloat(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    const double shortest = std::strtod(std::string(text, end).c_str(), nullptr);
    // Text to double to float rounds twice; fall back to the exact value if that ever differs.
    return float(shortest) == value ? shortest : double(value);
}

} // namespace engine::nrbf
