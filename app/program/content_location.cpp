// Finding the built content.
#include "app/program/content_location.h"

#include <algorithm>
#include <vector>

#include "content/asset_bundle_mgr.h"

namespace app {

// Checks a build folder step by step and returns its archive path and highest usable build number,
// or an error for the first thing missing. Only folders with an all-digit name and a patch folder
// inside count. Find changes nothing global; Apply is the step that hands the result to the bundle
// manager.
engine::Result<ContentLocation> ContentLocation::Find(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec))
        return engine::Error{root.string() + ": no built content here (rhythm-content build --out " + root.string() + ")"};
    ContentLocation c;
    c.root = root;
    c.expansionArchive = root / "expansion.zip";
    if (!std::filesystem::is_regular_file(c.expansionArchive, ec))
        return engine::Error{c.expansionArchive.string() + ": missing (the common bundles)"};
    // The builder writes one folder per CDN index; the highest one is the newest.
    std::vector<int> indices;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            continue;
        // Six digits end at 999999, which keeps stoi within an int.
        if (name.size() > 6) continue;
        if (std::filesystem::is_directory(entry.path() / "Android" / "Patch", ec)) indices.push_back(std::stoi(name));
    }
    if (indices.empty()) return engine::Error{root.string() + ": no <N>/Android/Patch folder (the patch files)"};
    // Compared as numbers, so folder 10 beats folder 9, which would win by name.
    c.cdnIndex = *std::max_element(indices.begin(), indices.end());
    return c;
}

void ContentLocation::Apply(const std::filesystem::path& dataDir) const {
    content::AssetBundleMgr::SetDatasPath(DatasFolder(dataDir));
    content::AssetBundleMgr::SetExpansionArchive(expansionArchive);
}

}  // namespace app
