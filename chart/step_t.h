// The root of a chart tree: header, parameters and blocks.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/block.h"

namespace ZEBMobileStepDLL {

struct Step_h_t {
    int32_t nNoteOffset = 0;  // first judged lane; 0 in every chart the readers build
    int32_t nNote = 0;        // lanes per line: 5 single, 10 double
    int32_t bDirect = 0;      // non-zero: byte-map line storage in the file
};

struct Step_t : Step_h_t {
    int32_t nBlock = 0;
    std::vector<int32_t> pParam;  // parameter pairs, stored, not interpreted
    std::vector<Block> pBlock;

    bool IsDouble() const { return nNote > 5; }
};

}  // namespace ZEBMobileStepDLL
