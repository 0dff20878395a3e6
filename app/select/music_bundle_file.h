// Where a song's music bundle of a kind lives: the data folder file and the bundle's name, as the
// bundle manager names them (the PA and PV kinds share a group bundle named by the song's
// ResourcePath row, "p" without one).
#pragma once

#include <string>

#include "content/asset_bundle_mgr.h"

namespace app {

struct MusicBundleFile {
    std::string path;  // empty: no such file can be named
    std::string bundleName;
};

// The data folder's file of a bundle named `name`, or "" when the name is not one plain file name that
// the content's name rule allows (a song index or a table row with a folder in it names no file).
std::string DataFolderFile(const std::string& name);

// The song's music bundle ("<song>_a") is in the data folder.
bool MusicBundleInDataFolder(const std::string& songIndex);

// Main thread: reads the bundle manager and the tables. A name that is not a plain file name (a song
// index or a table row with a folder in it) names no file: the bundle must stay in the data folder.
MusicBundleFile FindMusicBundleFile(content::AssetBundleMgr::MUSIC_TYPE kind, const std::string& songIndex);

}  // namespace app
