// The clock of an audio output: which frame of the mixed stream is being heard now.
#pragma once

#include <cstdint>

#include "engine/audio/audio_settings.h"

namespace engine {

class AudioClock {
public:
    virtual ~AudioClock() = default;
    // Frames the mixer has rendered so far.
    virtual int64_t MixedFrames() const = 0;
    // Frames between rendering a frame and hearing it.
    virtual int64_t LatencyFrames() const = 0;
    // The stream frame being heard now (may be fractional and, before the first frame is heard,
    // negative). Never decreases. Any thread.
    virtual double HeardFrame() const = 0;

    double HeardSeconds() const { return HeardFrame() / kAudioSampleRate; }
};

}  // namespace engine
