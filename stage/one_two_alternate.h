// The channel rotation of the native effects: 2, 3, …, 10, 1, 2, … so that ten effects can overlap
// and none of them lands on channel 0, the stage music's.
#pragma once

#include <cstdint>

namespace stage {

class OneTwoAlternate {
public:
    static constexpr int32_t kLastChannel = 10;

    int32_t NextNativeSourceIndex() {
        counter = counter + 1 > kLastChannel ? 1 : counter + 1;
        return counter;
    }

private:
    int32_t counter = 1;
};

}  // namespace stage
