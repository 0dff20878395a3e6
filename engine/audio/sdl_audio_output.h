// The output on a real SDL audio device: 48 kHz float stereo, the mixer called from SDL's audio
// thread. Its clock interpolates between callbacks with the steady clock and is re-anchored to the
// mixed frame count at every callback, so it neither drifts from the mixer nor runs backwards.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_error.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_renderer.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/detail/seq_lock.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
public:
    // Opens the default output device of SDL's current audio driver and starts it. `renderer` must
    // outlive the output.
    static AudioResult<std::unique_ptr<SdlAudioOutput>> Open(AudioRenderer& renderer, const AudioSettings& settings);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    int BufferFrames() const override { return bufferFrames_; }
    int64_t MixedFrames() const override;
    // One buffer (the one SDL holds while the device plays the one before it) plus the configured
    // extra latency: SDL 2 reports no more than its buffer size.
    int64_t LatencyFrames() const override { return latencyFrames_; }
    double HeardFrame() const override;
    const std::string& driverName() const { return driver_; }

private:
    struct Anchor {
        int64_t bufferStart = 0;  // stream frame of the first frame of the latest buffer
        int64_t frames = 0;       // its length; 0 before the first callback
        int64_t timeNs = 0;       // steady-clock time at which the device asked for it
    };

    explicit SdlAudioOutput(AudioRenderer& renderer) : renderer_(renderer) {}
    static void Callback(void* self, Uint8* stream, int bytes);

    AudioRenderer& renderer_;
    SDL_AudioDeviceID device_ = 0;
    int bufferFrames_ = 0;
    int64_t latencyFrames_ = 0;
    std::string driver_;
    int64_t mixed_ = 0;  // audio thread only
    detail::SeqLock anchorLock_;
    detail::AtomicRecord<Anchor> anchor_;
};

}  // namespace engine
