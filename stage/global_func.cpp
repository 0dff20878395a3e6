/*
 * Reads the level number out of a chart file name and places the base arrow groups on the
 * design-width screen.
 */
#include "stage/global_func.h"

#include <charconv>
#include <string>

namespace stage {

int32_t GlobalFunc::GetNumber(std::string_view name) {
    const auto cut = name.find('_');
    if (cut != std::string_view::npos) name = name.substr(0, cut);
    std::string digits;
    // Digits are joined across other characters, so "s1a2" reads as 12.
    for (char c : name)
        if (c >= '0' && c <= '9') digits.push_back(c);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return kNoNumber;
    return value;
}

float GlobalFunc::GetBaseArrowDrawX(bool isDouble, int num) {
    // 1280 / 2 = 640, so the double groups sit at 430 and 850.
    constexpr float centre = StandardWidth / 2.0f;
    if (!isDouble) return centre;
    return num == 0 ? centre - DoubleGroupOffset : centre + DoubleGroupOffset;
}

}  // namespace stage
