// The mixer proper, on the audio thread: applies the main thread's requests at the start of each
// buffer, sums the playing voices with their volume and pan, and publishes where each voice is.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_renderer.h"
#include "engine/audio/detail/command_queue.h"
#include "engine/audio/detail/voice_board.h"

namespace engine::detail {

class Mixer final : public AudioRenderer {
public:
    Mixer(int voices, CommandQueue& queue, VoiceBoard& board);
    void Render(float* out, int frames) override;

private:
    struct Voice {
        const PcmBuffer* pcm = nullptr;
        int64_t frames = 0;     // length of pcm, so that a stopped voice never reads it again
        int64_t frame = 0;      // next clip frame to mix
        int64_t runStart = 0;   // unwrapped clip frame where the current run began
        int64_t runFrames = 0;  // frames mixed since then
        int64_t delay = 0;      // frames of silence left before the clip starts
        float gainLeft = 1, gainRight = 1;
        float volume = 1, pan = 0;
        bool loop = false;
        bool playing = false;
        bool dirty = false;
        uint64_t appliedGeneration = 0;
        uint64_t runGeneration = 0;
    };

    void Apply(const MixerCommand& c);
    void StartRun(Voice& v, int64_t frame, uint64_t generation);
    void MixVoice(Voice& v, float* out, int frames, VoiceSnapshot& snapshot);
    static void UpdateGains(Voice& v);

    CommandQueue& queue_;
    VoiceBoard& board_;
    std::vector<Voice> voices_;
    std::vector<VoiceSnapshot> snapshots_;
    int64_t streamFrame_ = 0;
    uint64_t appliedGeneration_ = 0;
};

}  // namespace engine::detail
