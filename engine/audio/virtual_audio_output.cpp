// Rendering under virtual time.
#include "engine/audio/virtual_audio_output.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns elapsed virtual time into rendered audio. AdvanceSeconds converts the running total to a
// frame number and hands the difference from mixed_ to Advance, which renders it in chunks through
// one reused buffer.
VirtualAudioOutput::VirtualAudioOutput(AudioRenderer& renderer, int bufferFrames, AudioSink* sink)
    : renderer_(renderer),
      bufferFrames_(std::max(1, bufferFrames)),
      sink_(sink),
      buffer_(static_cast<size_t>(bufferFrames_) * kAudioChannels) {}

void VirtualAudioOutput::Advance(int64_t frames) {
    while (frames > 0) {
        // n is at least 1, because the constructor raises bufferFrames_ to 1 or more, so the loop
        // ends.
        const int n = static_cast<int>(std::min<int64_t>(frames, bufferFrames_));
        renderer_.Render(buffer_.data(), n);
        if (sink_) sink_->Write(std::span<const float>(buffer_.data(), static_cast<size_t>(n) * kAudioChannels));
        mixed_ += n;
        frames -= n;
    }
    secondsAdvanced_ = static_cast<long double>(mixed_) / kAudioSampleRate;
}

void VirtualAudioOutput::AdvanceSeconds(double seconds) {
    if (!(seconds > 0)) return;
    const long double target = secondsAdvanced_ + seconds;
    // The tiny allowance keeps 1/60 s steps from losing a frame to the rounding of the sum.
    const auto targetFrame = static_cast<int64_t>(std::floor(target * kAudioSampleRate + 1e-6L));
    Advance(targetFrame - mixed_);
    // Advance has just set this from whole frames; storing the exact target keeps the fraction of
    // a frame for the next call.
    secondsAdvanced_ = target;
}

}  // namespace engine
