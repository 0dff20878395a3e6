// Why a chart could not be read or written: a reason and the byte (or line) where it was found.
#pragma once

#include <cstddef>
#include <string>

namespace ZEBMobileStepDLL {

struct ChartError {
    std::string reason;
    size_t offset = 0;
    // Text formats count lines (1-based) instead of bytes.
    bool isLine = false;

    bool empty() const { return reason.empty(); }
    // "reason at byte N" or "reason at line N"
    std::string Describe() const { return reason + (isLine ? " at line " : " at byte ") + std::to_string(offset); }
};

}  // namespace ZEBMobileStepDLL
