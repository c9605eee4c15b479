// Included first in every file of the browser build. The desktop's standard
// library (libstdc++) brings these headers in through others; emscripten's
// libc++ does not, and the code is written against the desktop's.
#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

// libc++ 13 lacks std::bit_cast and the floating-point overloads of
// std::to_chars and std::from_chars; these give the same results.
namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From> constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

// The shortest text that reads back as the same float, in fixed notation
// unless scientific is shorter ("100", "0.001", "1e+20").
inline to_chars_result to_chars(char* first, char* last, float value) {
    char scientific[32];
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, double(value));
        if (std::strtof(scientific, nullptr) == value) break;
    }
    int length = std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, double(value));
    // Trailing zeros of the mantissa are dropped, as %g would.
    if (char* e = std::strchr(scientific, 'e')) {
        char* end = e;
        while (end > scientific && end[-1] == '0')
            --end;
        if (end > scientific && end[-1] == '.') --end;
        std::memmove(end, e, std::strlen(e) + 1);
        length = int(std::strlen(scientific));
    }
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    char fixed[64];
    const int decimals = std::max(0, digits - 1 - exponent);
    const int fixedLength =
        exponent < 40 && exponent > -40
            ? std::snprintf(fixed, sizeof fixed, "%.*f", decimals, double(value))
            : 64;
    const bool useFixed = fixedLength <= length && std::strtof(fixed, nullptr) == value;
    const char* text = useFixed ? fixed : scientific;
    const int size = useFixed ? fixedLength : length;
    if (size > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, size_t(size));
    return {first + size, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    // from_chars takes no leading space or plus sign, where strtof would.
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}

} // namespace std
