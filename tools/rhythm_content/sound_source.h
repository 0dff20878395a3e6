// sounds/sounds.json: the sound effects and menu music, each an ABC score rendered like the songs and
// packed as "<name>.ogg" into the common bundle its "bundle" field names:
//
//   { "judge0_perfect1": {"score": "judge0_perfect1.abc", "tail": 0.45, "reverb": false, "bundle": "stage"},
//     "login_title": {"score": "login_title.abc", "tail": 0, "reverb": true, "loop": true, "bundle": "login"} }
//
// Renders go through the music renderer's cache, like the songs' music.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace rhythm_content {

struct SoundSource {
    std::string name;               // the clip's asset name
    std::string bundle;             // the common bundle it is packed into
    std::filesystem::path score;
    double tailSeconds = 1.5;
    bool reverb = true;
    bool loop = false;              // background music the game repeats (not read by the builder)
    std::filesystem::path rendered; // set by RenderSounds
    std::string renderKey;          // set by RenderSounds
};

// Sounds in the order of their names; no sounds.json, no sounds. Errors name the file and the field.
engine::Result<std::vector<SoundSource>> ReadSoundSources(const std::filesystem::path& soundsFolder);

// Renders (or finds in the cache) every sound, several at once; the error is that of the first
// failing sound in the list's order.
engine::Status RenderSounds(std::vector<SoundSource>& sounds, const std::filesystem::path& cacheDir,
                            const std::function<void(const std::string&)>& log);

}  // namespace rhythm_content
