// The output on a real SDL audio device: 48 kHz float stereo, the mixer called from SDL's audio
// thread, and a DeviceClock fed by its callbacks.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/result.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_renderer.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/detail/device_clock.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
public:
    // Opens the default output device of SDL's current audio driver and starts it. `renderer` must
    // outlive the output.
    static Result<std::unique_ptr<SdlAudioOutput>> Open(AudioRenderer& renderer, const AudioSettings& settings);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    int BufferFrames() const override { return bufferFrames_; }
    int64_t MixedFrames() const override { return clock_->MixedFrames(); }
    // One buffer (the one SDL holds while the device plays the one before it) plus the configured
    // extra latency: SDL 2 reports no more than its buffer size.
    int64_t LatencyFrames() const override { return clock_->LatencyFrames(); }
    double HeardFrame() const override;
    const std::string& driverName() const { return driver_; }

private:
    explicit SdlAudioOutput(AudioRenderer& renderer) : renderer_(renderer) {}
    static void Callback(void* self, Uint8* stream, int bytes);

    AudioRenderer& renderer_;
    SDL_AudioDeviceID device_ = 0;
    int bufferFrames_ = 0;
    std::string driver_;
    std::unique_ptr<detail::DeviceClock> clock_;  // made once the buffer size is known
};

}  // namespace engine
