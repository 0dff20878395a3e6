// Where the mixed stream goes, and the clock that says which of its frames is being heard: a real SDL
// device (SdlAudioOutput) or virtual time (VirtualAudioOutput).
#pragma once

#include "engine/audio/audio_clock.h"

namespace engine {

class AudioOutput : public AudioClock {
public:
    virtual int BufferFrames() const = 0;
};

}  // namespace engine
