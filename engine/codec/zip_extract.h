// Safe extraction of a downloaded zip archive into a folder: every entry name is checked before
// anything is written (no absolute names, "..", backslashes, drive letters, empty or "." parts, control
// characters, symlinks), the total size is capped, and the entries are unpacked into a temporary
// folder inside the target and moved into place only when all of them unpacked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine {

struct ZipExtractOptions {
    std::uint64_t maxTotalBytes = 2ull << 30;
    std::uint64_t maxEntries = 100000;
};

// Why an entry name may not be written under a folder, or nothing when it may.
std::optional<std::string> UnsafeZipEntryName(std::string_view name);

// Unpacks the archive into `folder` (created when missing), replacing files of the same names. Returns
// the names of the files written. A refused archive writes nothing.
Result<std::vector<std::string>> ExtractZip(const std::filesystem::path& archive, const std::filesystem::path& folder,
                                              const ZipExtractOptions& options = {});

}  // namespace engine
