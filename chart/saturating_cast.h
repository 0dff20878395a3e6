// Float-to-int conversions of the chart arithmetic, defined for every input: NaN gives 0 and values
// that do not fit saturate (a plain cast would be undefined behaviour on hostile charts).
#pragma once

#include <cstdint>
#include <limits>

namespace ZEBMobileStepDLL {

// (int)x: truncation towards zero.
inline int TruncToInt(float x) {
    if (!(x == x)) return 0;
    if (x >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (x <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

inline int TruncToInt(double x) {
    if (!(x == x)) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<int>::max();
    if (x <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

// A 64-bit sum brought back into int32 range.
inline int32_t SaturateToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace ZEBMobileStepDLL
