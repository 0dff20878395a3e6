// Opening the SDL device and the callback that drives the mixer.
#include "engine/audio/sdl_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Result<std::unique_ptr<SdlAudioOutput>> SdlAudioOutput::Open(AudioRenderer& renderer,
                                                                  const AudioSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error{std::string("SDL audio: ") + SDL_GetError()};
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(renderer));
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioChannels;
    want.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 16, 8192));
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always sees its format.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device_ == 0) {
        Error error{std::string("SDL audio device: ") + SDL_GetError()};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    out->bufferFrames_ = have.samples;
    out->clock_ = std::make_unique<detail::DeviceClock>(have.samples + std::max(0, settings.extraLatencyFrames));
    const char* driver = SDL_GetCurrentAudioDriver();
    out->driver_ = driver ? driver : "";
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing waits for a running callback, after which the mixer is no longer called.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
    auto& out = *static_cast<SdlAudioOutput*>(self);
    const int64_t now = NowNs();
    const int frames = bytes / static_cast<int>(sizeof(float) * kAudioChannels);
    out.renderer_.Render(reinterpret_cast<float*>(stream), frames);
    out.clock_->OnCallback(now, frames);
}

double SdlAudioOutput::HeardFrame() const { return clock_->HeardFrame(NowNs()); }

}  // namespace engine
