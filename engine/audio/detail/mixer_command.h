// One request from the main thread to the mixer. Requests are applied on the audio thread, in order,
// at the start of a buffer.
#pragma once

#include <cstdint>

#include "engine/audio/pcm_buffer.h"

namespace engine::detail {

// Release stops the voice and forgets its clip, after which the clip may be freed.
enum class CommandType : uint8_t { Play, Stop, Release, Seek, SetVolume, SetPan, SetLoop };

struct MixerCommand {
    CommandType type = CommandType::Stop;
    int voice = 0;
    uint64_t generation = 0;       // increases with every request; the mixer reports the last it applied
    const PcmBuffer* pcm = nullptr;  // Play: kept alive by the main thread until the request is retired
    int64_t frame = 0;             // Play: start frame; Seek: target frame
    int64_t delayFrames = 0;       // Play: silence before the clip starts
    float volume = 1.0f;
    float pan = 0.0f;
    bool loop = false;
};

}  // namespace engine::detail
