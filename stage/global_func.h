// The stage's layout constants (design resolution, base arrow row and columns) and the level number
// in a chart file's name, shared by the chart player driver and the note field.
#pragma once

#include <cstdint>
#include <string_view>

namespace stage {

class GlobalFunc {
public:
    static constexpr int StandardWidth = 1280;
    static constexpr int StandardHeight = 720;
    static constexpr float BaseArrowDrawY = 604;
    // Distance of each base arrow group from the centre in a double chart.
    static constexpr float DoubleGroupOffset = 210;
    // What GetNumber answers for a name without digits (or with a number too large for int32): no
    // level is negative, so such a file never matches the chosen level.
    static constexpr int32_t kNoNumber = -1;

    // The level in a chart file name: cut at the first '_', keep the digits, read them ("s12.bytes"
    // → 12, "d20_2.bytes" → 20).
    static int32_t GetNumber(std::string_view name);
    static float GetBaseArrowDrawYOLD() { return BaseArrowDrawY; }
    // The centre of base arrow group `num`: the screen centre for a single chart, 210 to the left
    // (group 0) or right (any other group) of it for a double chart.
    static float GetBaseArrowDrawX(bool isDouble, int num);
};

}  // namespace stage
