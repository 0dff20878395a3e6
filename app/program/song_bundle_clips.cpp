// Stage music out of "<song>_a".
#include "app/program/song_bundle_clips.h"

#include "content/asset_bundle_mgr.h"
#include "content/bundle_assets.h"

namespace app {

// Gets a song's stage music in two steps: the global bundle manager opens the song's music bundle,
// then the clip of the same name is loaded from it. A failure at either step, or no manager,
// returns an error naming the song.
engine::AudioResult<engine::SharedClip> SongBundleClips::LoadMusicClip(const std::string& name) {
    auto* bundles = content::AssetBundleMgr::Ins();
    if (!bundles) return engine::AudioError{"no bundle manager for the music of " + name};
    const auto bundle = bundles->LoadMusicBundle(content::AssetBundleMgr::MUSIC_TYPE::A, name);
    if (!bundle) return engine::AudioError{"song " + name + ": its music bundle " + bundles->GetMusicBundleName(content::AssetBundleMgr::MUSIC_TYPE::A, name) + " cannot be opened"};
    auto clip = content::LoadAudioClip(*bundle, name);
    if (!clip) return engine::AudioError{"song " + name + ": " + clip.error().message};
    return engine::SharedClip(std::move(*clip));
}

}  // namespace app
