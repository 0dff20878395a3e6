// The audio layer of one run: the mixer, its output (an SDL device or virtual time) and the voices
// that the native player and the engine audio sources play on. Main-thread API: requests go to the
// mixer through a queue, positions come back through lock-free snapshots.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_clock.h"
#include "engine/core/result.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_sink.h"
#include "engine/audio/pcm_buffer.h"
#include "engine/audio/detail/command_queue.h"
#include "engine/audio/detail/mixer.h"
#include "engine/audio/detail/voice_board.h"

namespace engine {

class AudioOutput;
class AudioRenderer;
class VirtualAudioOutput;

struct VoiceRange {
    int first = 0;
    int count = 0;
};

struct VoicePlay {
    int64_t frame = 0;        // where in the clip to start
    int64_t delayFrames = 0;  // silence before it starts
    float volume = 1.0f;      // 0..1, linear
    float pan = 0.0f;         // −1 left … +1 right
    bool loop = false;
};

class AudioSystem {
public:
    // The default device of SDL's audio driver (SDL_AUDIODRIVER chooses it).
    static Result<std::unique_ptr<AudioSystem>> OpenSdl(const AudioSettings& settings = {});
    // Virtual time: nothing plays until virtualOutput()->Advance(). `sink` may be null.
    static std::unique_ptr<AudioSystem> OpenVirtual(const AudioSettings& settings = {}, AudioSink* sink = nullptr);
    // Any other output (a test's own device); `make` gets the mixer to pull frames from.
    using OutputFactory = std::function<std::unique_ptr<AudioOutput>(AudioRenderer& mixer, const AudioSettings&)>;
    static std::unique_ptr<AudioSystem> OpenWith(const AudioSettings& settings, const OutputFactory& make);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    const AudioSettings& settings() const { return settings_; }
    const AudioClock& clock() const;
    int BufferFrames() const;
    // Null unless opened with OpenVirtual.
    VirtualAudioOutput* virtualOutput() { return virtual_; }

    Result<VoiceRange> AllocateVoices(int count);
    // Stops the voices and frees them for another owner.
    void ReleaseVoices(VoiceRange range);

    // Requests, applied by the mixer at the start of its next buffer in the order made. `voice` must
    // be allocated; requests for other voices are ignored.
    void Play(int voice, SharedPcm pcm, const VoicePlay& play);
    void Stop(int voice);
    // Stops and lets go of the clip; the position stays readable.
    void Release(int voice);
    void Seek(int voice, int64_t frame);
    void SetVolume(int voice, float volume);
    void SetPan(int voice, float pan);
    void SetLoop(int voice, bool loop);
    // The clip the voice was last asked to play (null after Release).
    const SharedPcm& VoiceClip(int voice) const;

    // Requests made while a batch is open reach the mixer together, in one buffer.
    class Batch {
    public:
        explicit Batch(AudioSystem& system) : system_(system) { system_.queue_.BeginBatch(); }
        ~Batch() { system_.queue_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        AudioSystem& system_;
    };

    // The clip frame being heard on the voice (fractional between callbacks on a device). A request
    // not yet applied answers with the frame it asked for. Never decreases within one run (play or
    // seek); wraps when looping. Main thread.
    double PositionFrames(int voice) const;
    bool IsPlaying(int voice) const;

private:
    struct Slot {
        bool allocated = false;
        SharedPcm pcm;  // keeps the voice's clip alive while the mixer may read it
        bool loop = false;
        uint64_t positionGeneration = 0;  // last play or seek request
        int64_t requestedFrame = 0;
        uint64_t stateGeneration = 0;  // last play or stop request
        bool requestedPlaying = false;
        // Keeps reads monotonic within a run despite clock jitter.
        mutable uint64_t guardRun = 0;
        mutable double guardFrame = 0;
    };
    struct Retired {
        SharedPcm pcm;
        uint64_t generation;  // freed once the mixer has applied this request
    };

    explicit AudioSystem(const AudioSettings& settings);
    bool Valid(int voice) const;
    uint64_t Push(detail::MixerCommand command);
    void Retire(SharedPcm pcm, uint64_t generation);
    void CollectRetired();
    int64_t RequestedFrame(const Slot& slot, int64_t frame) const;

    AudioSettings settings_;
    detail::CommandQueue queue_;
    detail::VoiceBoard board_;
    detail::Mixer mixer_;
    std::vector<Slot> slots_;
    std::vector<Retired> retired_;
    VirtualAudioOutput* virtual_ = nullptr;
    // Last member: destroyed first, so that no callback runs into a half-destroyed mixer.
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace engine
