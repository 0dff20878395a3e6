// Keeps a virtual audio output in step with the frame loop's game time, so that a channel position
// read inside a fixed step is the position at that step's own time (and inside a frame, at the frame's).
#pragma once

#include <cstdint>

#include "engine/audio/virtual_audio_output.h"
#include "engine/core/frame_loop.h"
#include "engine/core/signal.h"

namespace engine {

class LoopAudioClock {
public:
    // From now on, game time that passes on `loop` is rendered on `output` before each fixed step and
    // each frame: the loop's current time is taken as the output's current frame. Both must outlive
    // this object; destroying it stops the coupling.
    LoopAudioClock(FrameLoop& loop, VirtualAudioOutput& output);
    LoopAudioClock(const LoopAudioClock&) = delete;
    LoopAudioClock& operator=(const LoopAudioClock&) = delete;

    // Renders up to game time `seconds`. The output never goes back: a time whose frame has already
    // been rendered (by this or by a direct Advance) renders nothing.
    void AdvanceTo(double seconds);

private:
    VirtualAudioOutput& output_;
    double originSeconds_;
    int64_t originFrame_;
    ScopedConnection fixedStep_;
    ScopedConnection frame_;
};

}  // namespace engine
