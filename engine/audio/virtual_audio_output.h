// The output of headless runs under virtual time: it renders exactly the frames that time advances,
// on the caller's thread, into an optional sink. Its clock is the rendered frame count: exact, with
// no latency, so a headless run hears every frame the moment it is mixed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_renderer.h"
#include "engine/audio/audio_sink.h"

namespace engine {

class VirtualAudioOutput final : public AudioOutput {
public:
    // `sink` may be null (the frames are dropped) and must outlive the output.
    VirtualAudioOutput(AudioRenderer& renderer, int bufferFrames, AudioSink* sink);

    // Renders `frames` frames, in buffers of at most BufferFrames(); requests made before the call
    // apply from its first frame.
    void Advance(int64_t frames);
    // Advances to the frame of the total virtual time passed so far, so that many small steps
    // (1/60 s, 1/1000 s) add up without drift.
    void AdvanceSeconds(double seconds);

    int BufferFrames() const override { return bufferFrames_; }
    int64_t MixedFrames() const override { return mixed_; }
    int64_t LatencyFrames() const override { return 0; }
    double HeardFrame() const override { return static_cast<double>(mixed_); }

private:
    AudioRenderer& renderer_;
    int bufferFrames_;
    AudioSink* sink_;
    std::vector<float> buffer_;
    int64_t mixed_ = 0;
    long double secondsAdvanced_ = 0;
};

}  // namespace engine
