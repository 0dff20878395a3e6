// Where the built content lies: the expansion archive (the app package's common bundles) that the
// client reads in place, and the folder the embedded server hosts as its content server (the numbered
// folder of the newest build, with its lists and files under Android/). The client's own bundles and
// tables come only from its data folder, which the patcher fills from that server.
#pragma once

#include <filesystem>

#include "engine/core/result.h"

namespace app {

struct ContentLocation {
    std::filesystem::path root;              // the builder's --out folder
    int cdnIndex = 0;                        // the newest <root>/<N>/ with an Android/Patch inside
    std::filesystem::path expansionArchive;  // <root>/expansion.zip

    // The newest numbered folder; errors say what is missing where.
    static engine::Result<ContentLocation> Find(const std::filesystem::path& root);
    // The data folder inside the client's own folder ("<data>/datas/").
    static std::filesystem::path DatasFolder(const std::filesystem::path& dataDir) { return dataDir / "datas"; }
    // Points the bundle manager's expansion archive here and its data folder into `dataDir`.
    void Apply(const std::filesystem::path& dataDir) const;
};

}  // namespace app
