// Where the sound manager finds a clip it is given only by name: in the game, the song's music bundle
// (the bundle manager answers); in tests and tools, clips made in code.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"

namespace stage {

class ClipSource {
public:
    virtual ~ClipSource() = default;
    // The stage music of song `name`: the clip of that name in the song's music bundle of the audio
    // kind. An error when the bundle or the clip is missing.
    virtual engine::Result<engine::SharedClip> LoadMusicClip(const std::string& name) = 0;
};

}  // namespace stage
