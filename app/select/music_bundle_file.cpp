#include "app/select/music_bundle_file.h"

namespace app {

MusicBundleFile FindMusicBundleFile(content::AssetBundleMgr::MUSIC_TYPE kind, const std::string& songIndex) {
    MusicBundleFile file;
    auto* bundles = content::AssetBundleMgr::Ins();
    if (!bundles || songIndex.empty()) return file;
    file.bundleName = bundles->GetMusicBundleName(kind, songIndex);
    const std::string& name = file.bundleName;
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
        name.find('\0') != std::string::npos)
        return file;
    file.path = content::AssetBundleMgr::GetDatasPath() + name;
    return file;
}

}  // namespace app
