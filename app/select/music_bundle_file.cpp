/*
 * Turns song indexes and bundle names into paths in the data folder. Both lookups pass their name
 * through DataFolderFile, whose empty result means refusal, so callers test for an empty path.
 */
#include "app/select/music_bundle_file.h"

#include <filesystem>

#include "content/music_download/missing_music.h"
#include "content/patch/content_name.h"

namespace app {

std::string DataFolderFile(const std::string& name) {
    if (name.find('/') != std::string::npos || content::UnsafeContentName(name)) return "";
    return content::AssetBundleMgr::GetDatasPath() + name;
}

bool MusicBundleInDataFolder(const std::string& songIndex) {
    const std::string file = DataFolderFile(content::MusicBundleName(songIndex));
    std::error_code ec;
    // The error_code overload reports a missing or unreadable file as false instead of throwing.
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

MusicBundleFile FindMusicBundleFile(content::AssetBundleMgr::MUSIC_TYPE kind, const std::string& songIndex) {
    MusicBundleFile file;
    auto* bundles = content::AssetBundleMgr::Ins();
    if (!bundles || songIndex.empty()) return file;
    // bundleName stays filled even when DataFolderFile refuses it and path is empty.
    file.bundleName = bundles->GetMusicBundleName(kind, songIndex);
    file.path = DataFolderFile(file.bundleName);
    return file;
}

}  // namespace app
