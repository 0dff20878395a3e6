// Writes zip archives that depend on nothing but their entries: entries in the order given, a fixed
// time stamp, fixed attributes and a fixed compression level, so the same entries give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace rhythm_content {

struct ZipInput {
    std::string name;
    std::vector<std::uint8_t> bytes;
    // false for data that deflate does not shrink (audio, pictures, nested archives): it only costs time
    bool compress = true;
};

engine::Result<std::vector<std::uint8_t>> WriteZip(const std::vector<ZipInput>& entries);

}  // namespace rhythm_content
