// The captions of the play functions that are on, in the order they were turned on: what the
// popup's ticker scrolls. Turning a function off removes one occurrence of its caption.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "chart/bit_flag.h"

namespace app {

class FunctionCaptions {
public:
    static constexpr int kCount = 5;  // function buttons 1-5 are bits 0-4

    // Lists the captions of the bits that are on, each once, in bit order (the popup opening).
    void Rebuild(const Utility::BitFlag& functions, const std::array<std::string, kCount>& captions);
    // Flips bit `bit` (0-4) and appends or removes `caption`; returns the new state of the bit. A bit
    // out of range changes nothing and returns false.
    bool Toggle(Utility::BitFlag& functions, int bit, const std::string& caption);

    const std::vector<std::string>& list() const { return list_; }

private:
    std::vector<std::string> list_;
};

}  // namespace app
