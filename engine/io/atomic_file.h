// Whole-file reads and crash-safe writes: a write goes to "<path>.tmp", is flushed to disk, and then
// renamed over the old file, so a crash leaves either the old or the new content, never a mix.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// Runs between the flushed temporary file and the rename; tests use it to simulate a crash there.
using BeforeRenameHook = std::function<void()>;

Status WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                   mode_t mode = 0600, const BeforeRenameHook& beforeRename = {});
Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);

inline std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + ".tmp");
}

}  // namespace engine
