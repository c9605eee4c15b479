#include "cashier/economy/ConvertText.h"

#include "engine/platform/Culture.h"

#include <array>
#include <cmath>

namespace {

constexpr int kSuffixCount = 57;

// "", k, M, B, T, then aa..az and ba..bz.
const std::array<std::string, kSuffixCount>& Suffixes() {
    static const std::array<std::string, kSuffixCount> table = [] {
        std::array<std::string, kSuffixCount> t{"", "k", "M", "B", "T"};
        for (int i = 0; i < 52; ++i)
            t[5 + i] = {char('a' + i / 26), char('a' + i % 26)};
        return t;
    }();
    return table;
}

} // namespace

std::string ConvertText(float val) {
    if (!std::isfinite(val)) return engine::Culture::General(val);
    // Ties to even under the default rounding mode; adding 0 turns the -0 of
    // small negative values into 0, which prints without a sign.
    if (val <= 999.0f) val = std::nearbyint(val) + 0.0f;
    int index = 0;
    while (index < kSuffixCount && val >= 900.0f) {
        ++index;
        val = std::floor(val / 100.0f) / 10.0f; // a thousandth, cut to one decimal
    }
    std::string number =
        val == std::floor(val) ? engine::Culture::General(val) : engine::Culture::Fixed(val, 1);
    return number + Suffixes()[index];
}
