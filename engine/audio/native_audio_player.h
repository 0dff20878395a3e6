// The low-latency native audio player of the game: numbered channels on the mixer, clips loaded into
// the mixer's format with a chosen resampling, and per channel a playback position in seconds that
// is the position being heard. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"
#include "engine/audio/audio_system.h"

namespace engine {

struct NativeLoadOptions {
    Resampling resampling = Resampling::Linear;
};

struct NativePlayOptions {
    float volume = 1.0f;         // 0..1, linear
    float pan = 0.0f;            // −1 left … +1 right; the centre leaves both sides at full level
    float offsetSeconds = 0.0f;  // where in the clip to start
    bool loop = false;
};

// A clip loaded into the player. id 0 is "none".
struct NativeSound {
    uint32_t id = 0;
    double lengthSeconds = 0;

    bool loaded() const { return id != 0; }
};

struct NativeChannel {
    int index = -1;
};

class NativeAudioPlayer {
public:
    static constexpr int kDefaultChannelCount = 100;

    explicit NativeAudioPlayer(AudioSystem& system) : system_(system) {}
    ~NativeAudioPlayer();
    NativeAudioPlayer(const NativeAudioPlayer&) = delete;
    NativeAudioPlayer& operator=(const NativeAudioPlayer&) = delete;

    Status Initialize(int channelCount = kDefaultChannelCount);
    bool IsInitialized() const { return channels_.count > 0; }
    int ChannelCount() const { return channels_.count; }

    Result<NativeChannel> GetChannel(int n) const;
    // The channel the caller's selector picks (the game rotates its effects this way).
    Result<NativeChannel> NextChannel(const std::function<int()>& selector) const;

    // Converts the clip to the mixer's format (shared with other users of the same clip).
    Result<NativeSound> Load(const AudioClip& clip, NativeLoadOptions options = {});
    // Channels still playing the sound stop; their positions stay readable.
    Status Unload(NativeSound sound);

    Status Play(NativeSound sound, NativeChannel channel, const NativePlayOptions& options);
    Status Stop(NativeChannel channel);
    // Seconds into the clip being heard on the channel. It stays readable after stop and unload, and
    // once a clip has played to its end it stays at its length.
    double Position(NativeChannel channel) const;
    // Moves the channel to `seconds`. Right after Play it becomes the start of the play: no frame from
    // the old start is heard.
    Status SetPosition(NativeChannel channel, double seconds);
    bool IsPlaying(NativeChannel channel) const;

    // Requests made while a batch is open reach the mixer together (a play and a seek, say).
    AudioSystem::Batch Batch() { return AudioSystem::Batch(system_); }

private:
    Status CheckChannel(NativeChannel channel) const;
    int Voice(NativeChannel channel) const { return channels_.first + channel.index; }

    AudioSystem& system_;
    VoiceRange channels_;
    std::unordered_map<uint32_t, SharedPcm> sounds_;
    uint32_t nextId_ = 1;
};

}  // namespace engine
