// The stage music of a song, by name, from the song's music bundle of the audio kind: what the sound
// manager plays when the stage starts it without a clip.
#pragma once

#include <string>

#include "stage/clip_source.h"

namespace app {

class SongBundleClips final : public stage::ClipSource {
public:
    engine::Result<engine::SharedClip> LoadMusicClip(const std::string& name) override;
};

}  // namespace app
