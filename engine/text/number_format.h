// Numbers as the screens show them, from .NET-style numeric patterns ("###,##0", "0.00", "N0"), in the
// invariant culture: "." for the decimal point, "," between groups of three.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
std::string FormatInteger(int64_t value, std::string_view pattern);
// `significant`: how many leading digits of the binary value take part in rounding.
std::string FormatFloating(double value, int significant, std::string_view pattern);
}  // namespace detail

// Custom patterns: '0' a digit or a zero, '#' a digit when it is significant, '.' the decimal point
// (shown only when a fraction digit is), ',' between placeholders groups the integer part by three and
// right before the point (or the end) divides by 1000, '%' multiplies by 100 and '‰' by 1000, up to
// three sections "positive;negative;zero" (the negative one shows no sign of its own), text in quotes
// or after '\' is literal, and so is any other character (exponents such as "0E+0" are not supported
// and stay text). Standard patterns: one letter with an optional precision of up to two digits:
// "D" (integers), "F", "N", "X" (integers), "G"; either case. An empty pattern, "G", an unknown letter
// or "D"/"X" on a fraction give the default text (integers plain, fractions the shortest text that
// reads back). Rounding is half away from zero on the first 15 significant digits of a double (7 of a
// float), so 2.675 with "0.00" shows "2.68". A value that rounds to zero shows no minus sign. NaN and
// the infinities show "NaN", "Infinity", "-Infinity". Nothing throws.
template <std::integral T>
std::string FormatNumber(T value, std::string_view pattern) {
    return detail::FormatInteger(static_cast<int64_t>(value), pattern);
}
inline std::string FormatNumber(double value, std::string_view pattern) {
    return detail::FormatFloating(value, 15, pattern);
}
inline std::string FormatNumber(float value, std::string_view pattern) {
    return detail::FormatFloating(value, 7, pattern);
}

}  // namespace engine
