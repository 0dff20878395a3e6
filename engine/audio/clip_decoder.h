// Decoding of Ogg Vorbis, FLAC and WAV (anything libsndfile reads) into clips, from a file or from bytes
// already in memory (a clip inside a bundle).
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"

namespace engine {

// The clip is named after the file's stem ("music/intro.ogg" → "intro").
Result<std::shared_ptr<AudioClip>> DecodeAudioFile(const std::string& path);

// `source` names the bytes in messages (a bundle path, say).
Result<std::shared_ptr<AudioClip>> DecodeAudioMemory(std::span<const std::byte> bytes, std::string name,
                                                          const std::string& source);

}  // namespace engine
