// Pads that are never pressed, of a ten-pad layout, that keep no callbacks. Tests derive from it and
// override what they press; a derived fake makes itself the current pads if its test needs them.
#pragma once

#include "stage/pad_input.h"

namespace test {

class NullPadInput : public stage::PadInput {
public:
    int32_t getInputBits(int32_t& press) override {
        press = 0;
        return 0;
    }
    bool IsButtonPress(int32_t) const override { return false; }
    void SetBaseArrowEffectObjs(int32_t, std::function<void(bool)>) override {}
    int32_t PadCount() const override { return 10; }
};

}  // namespace test
