// The coupling of the frame loop's hooks to the virtual output.
#include "engine/audio/loop_audio_clock.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_settings.h"

namespace engine {

LoopAudioClock::LoopAudioClock(FrameLoop& loop, VirtualAudioOutput& output)
    : output_(output), originSeconds_(loop.clocks().Now()), originFrame_(output.MixedFrames()) {
    fixedStep_ = loop.before_fixed_step().Connect([this](const Clocks& c) { AdvanceTo(c.fixed_time); });
    frame_ = loop.before_frame().Connect([this](const Clocks& c) { AdvanceTo(c.time); });
}

void LoopAudioClock::AdvanceTo(double seconds) {
    // Frames from the absolute time, not from summed deltas: step k lands on frame 48·k exactly.
    const double frames = std::round((seconds - originSeconds_) * kAudioSampleRate);
    if (!(frames > 0)) return;           // also NaN
    constexpr double kMaxFrames = 1e15;  // some 650 years: keeps the conversion defined
    const int64_t target = originFrame_ + static_cast<int64_t>(std::min(frames, kMaxFrames));
    const int64_t mixed = output_.MixedFrames();
    if (target > mixed) output_.Advance(target - mixed);
}

}  // namespace engine
