// Where the built content lies and how the client reads it: the published patch folder stands in for
// the patched data folder (until the patcher fills one), the expansion archive beside it holds the
// common bundles, and server-tables.json feeds the embedded server.
#pragma once

#include <filesystem>

#include "engine/core/result.h"

namespace app {

struct ContentLocation {
    std::filesystem::path root;              // the builder's --out folder
    std::filesystem::path datas;             // <root>/<N>/Android/Patch/
    std::filesystem::path expansionArchive;  // <root>/expansion.zip

    // The first numbered folder with an Android/Patch inside; errors say what is missing where.
    static engine::Result<ContentLocation> Find(const std::filesystem::path& root);
    // Points the bundle manager's data folder and expansion archive here.
    void Apply() const;
};

}  // namespace app
