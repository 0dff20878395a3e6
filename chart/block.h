// A block: a stretch of the chart with one or more alternative divisions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chart/div.h"

namespace ZEBMobileStepDLL {

struct Block_h_t {
    // DivSel bits.
    static constexpr uint8_t kGroupMask = 0x1F;   // selection group 0-31
    static constexpr uint8_t kFollowsGroup = 0x40;  // takes the division chosen for an earlier block of its group
    static constexpr uint8_t kRandomDiv = 0x80;     // a division is drawn at random when the chart is initialised

    uint8_t DivSel = 0;
    uint8_t dummy1 = 0;
    uint8_t dummy2 = 0;
    uint8_t dummy3 = 0;

    int Group() const { return DivSel & kGroupMask; }
};

struct Block : Block_h_t {
    std::vector<int32_t> pParam;
    int32_t nDiv = 0;
    std::vector<std::shared_ptr<Div>> pDiv;

    // A copy whose division array refers to the same divisions.
    Block Clone() const { return *this; }
};

}  // namespace ZEBMobileStepDLL
