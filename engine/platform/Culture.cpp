/*
 * Formats floating-point numbers as text with one process-wide decimal mark. Fixed goes through
 * Padded, which rounds on decimal digits, then pads and adds the sign; General leaves the rounding
 * to fmt. Text is built with a point and the current mark is put in last, so the digit handling
 * can rely on finding '.'.
 */
#include "engine/platform/Culture.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

char separator = '.';

std::string Localise(std::string text) {
    if (separator != '.')
        for (char& c : text)
            if (c == '.') c = separator;
    return text;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

// Rounds the exact decimal expansion of |value| to `decimals` places, ties away from zero.
std::string RoundedDigits(double value, int decimals) {
    std::string exact = fmt::format("{:.60f}", std::fabs(value));
    size_t point = exact.find('.');
    std::string kept = exact.substr(0, point + (decimals > 0 ? decimals + 1 : 0));
    // The first dropped digit decides: 0.125 to 2 places keeps "0.12", sees '5' and gives "0.13".
    // `decimals` must lie in 0 to 59 for this index to land on a digit.
    if (exact[point + decimals + 1] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[i] == '.') continue;
            if (kept[i] != '9') {
                ++kept[i];
                break;
            }
            kept[i] = '0';
        }
        // The carry ran through every digit: 9.99 to 1 place goes from "9.9" to "0.0", then
        // "10.0".
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    return kept;
}

} // namespace

char Culture::DecimalSeparator() {
    return separator;
}
void Culture::SetDecimalSeparator(char s) {
    separator = s;
}

std::string Culture::Fixed(double value, int decimals) {
    return Padded(value, 1, decimals);
}

std::string Culture::Padded(double value, int minIntegerDigits, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::string digits = RoundedDigits(value, decimals);
    size_t integerDigits = decimals > 0 ? digits.find('.') : digits.size();
    if (integerDigits < static_cast<size_t>(minIntegerDigits))
        digits.insert(0, minIntegerDigits - integerDigits, '0');
    // A value that rounds to zero loses its sign: -0.004 to 2 places is "0.00", not "-0.00".
    bool negative = std::signbit(value) && digits.find_first_not_of("0.") != std::string::npos;
    return Localise((negative ? "-" : "") + digits);
}

std::string Culture::General(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::string text = fmt::format("{:.7g}", value);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return Localise(text);
}

} // namespace engine
