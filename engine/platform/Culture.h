#pragma once
// Number text in the current culture. The culture is one setting of the
// platform layer; the default is the invariant one (a point as decimal mark,
// no group separators), and a phone build can follow the device's language.
#include <string>

namespace engine {

class Culture {
public:
    static char DecimalSeparator();
    static void SetDecimalSeparator(char separator);

    // Fixed point with exactly `decimals` digits ("F2", "f1"); ties round away from zero.
    static std::string Fixed(double value, int decimals);
    // Fixed point padded to at least `minIntegerDigits` before the separator ("00.00").
    static std::string Padded(double value, int minIntegerDigits, int decimals);
    // The general conversion of a single-precision value: at most seven significant
    // digits, no trailing zeros, exponent form only for very large or small values.
    static std::string General(float value);
};

} // namespace engine
