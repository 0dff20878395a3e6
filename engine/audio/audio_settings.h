// The fixed output format of the mixer and the settings a player can change.
#pragma once

#include <cstdint>

namespace engine {

// The mixer works in one format only; clips are converted to it when they are loaded.
inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioChannels = 2;  // interleaved stereo, left first

struct AudioSettings {
    // Frames per device buffer; the device asks for this many frames at a time.
    int bufferFrames = 256;
    // Voices of the mixer, shared by the native player's channels and the engine audio sources.
    int voiceCount = 192;
    // Latency the device adds beyond the one buffer SDL keeps queued (driver and hardware buffers),
    // for platforms where it is known; SDL does not report it.
    int extraLatencyFrames = 0;
};

inline double FramesToSeconds(int64_t frames) { return static_cast<double>(frames) / kAudioSampleRate; }

}  // namespace engine
