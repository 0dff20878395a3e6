// rhythm-content build: sources under assets/ → the content server's folder <N>/Android/{Patch,ZipFile},
// the expansion archive with the common bundles, the preload string tables and server-tables.json.
// Outputs whose inputs did not change are not made again, and a file is written only when its bytes
// change, so a second build of the same sources touches nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/result.h"
#include "tools/rhythm_content/output_set.h"

namespace rhythm_content {

struct BuildOptions {
    std::filesystem::path assets = "assets";
    std::filesystem::path out = "build/content";
    int cdnIndex = 1;
    // Largest sum of member sizes in one initial-patch archive.
    std::uint64_t maxArchiveBytes = 16u << 20;
    // When set: one PNG of every drawn atlas and picture and every song's picture, each labelled,
    // written after a successful build (not an output of the build).
    std::filesystem::path contactSheet;
};

engine::Result<BuildReport> BuildContent(const BuildOptions& options, const std::function<void(const std::string&)>& log = {});

}  // namespace rhythm_content
