// One entry of a content file list ("exceptionfile.txt", "patchfile.txt"): revision, size, checksum.
#pragma once

#include <cstdint>
#include <string>

namespace content {

struct PatchData {
    std::string index;     // revision text, compared as text, never parsed
    std::int32_t FileSize = 0;
    std::string CheckSum;  // 32 lower-case hexadecimal digits, or empty

    bool operator==(const PatchData&) const = default;
};

}  // namespace content
