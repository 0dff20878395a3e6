// Channels, loaded sounds and positions of the native player.
#include "engine/audio/native_audio_player.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

// Rounds to the nearest frame. Negative times become frame 0, and the cap at 1e9 seconds keeps
// infinity and huge values within what llround can represent.
int64_t SecondsToFrames(double seconds) {
    if (!(seconds > 0)) return 0;  // also NaN
    return static_cast<int64_t>(std::llround(std::min(seconds, 1e9) * kAudioSampleRate));
}

}  // namespace

NativeAudioPlayer::~NativeAudioPlayer() {
    if (IsInitialized()) system_.ReleaseVoices(channels_);
}

// `channels_` is assigned only on success, and its count is what IsInitialized tests, so a failed
// call leaves the player uninitialised and may be repeated.
Status NativeAudioPlayer::Initialize(int channelCount) {
    if (IsInitialized()) return Error{"native audio: already initialised"};
    auto range = system_.AllocateVoices(channelCount);
    if (!range) return Error{"native audio: " + range.error().message};
    channels_ = *range;
    return {};
}

// Keeps Voice() inside this player's own range: with 100 channels, indices 0 to 99 pass, and the
// default NativeChannel with index -1 is refused.
Status NativeAudioPlayer::CheckChannel(NativeChannel channel) const {
    if (!IsInitialized()) return Error{"native audio: not initialised"};
    if (channel.index < 0 || channel.index >= channels_.count)
        return Error{"native audio: no channel " + std::to_string(channel.index) + " of " +
                          std::to_string(channels_.count)};
    return {};
}

Result<NativeChannel> NativeAudioPlayer::GetChannel(int n) const {
    if (auto status = CheckChannel({n}); !status) return status.error();
    return NativeChannel{n};
}

Result<NativeChannel> NativeAudioPlayer::NextChannel(const std::function<int()>& selector) const {
    if (!selector) return Error{"native audio: no channel selector"};
    // The selector's number is checked like any other, so one out of range comes back as an error.
    return GetChannel(selector());
}

Result<NativeSound> NativeAudioPlayer::Load(const AudioClip& clip, NativeLoadOptions options) {
    SharedPcm pcm = clip.Rendition(options.resampling);
    const uint32_t id = nextId_++;
    // When the 32-bit counter wraps it skips 0, which means "none".
    if (nextId_ == 0) nextId_ = 1;
    // The length has to be taken before the move below empties `pcm`.
    const double length = FramesToSeconds(pcm->frames());
    sounds_[id] = std::move(pcm);
    return NativeSound{id, length};
}

Status NativeAudioPlayer::Unload(NativeSound sound) {
    auto it = sounds_.find(sound.id);
    if (it == sounds_.end()) return Error{"native audio: sound " + std::to_string(sound.id) + " is not loaded"};
    for (int c = 0; c < channels_.count; ++c) {
        // Channels are matched by the buffer they hold, which is read from the map entry, so this
        // loop must run before the erase.
        if (system_.VoiceClip(channels_.first + c) == it->second) system_.Release(channels_.first + c);
    }
    sounds_.erase(it);
    return {};
}

Status NativeAudioPlayer::Play(NativeSound sound, NativeChannel channel, const NativePlayOptions& options) {
    // Channel and sound are both checked before anything is requested, so a failed Play leaves
    // what the channel was doing untouched.
    if (auto status = CheckChannel(channel); !status) return status;
    auto it = sounds_.find(sound.id);
    if (it == sounds_.end()) return Error{"native audio: sound " + std::to_string(sound.id) + " is not loaded"};
    system_.Play(Voice(channel), it->second,
                 VoicePlay{.frame = SecondsToFrames(options.offsetSeconds), .volume = options.volume,
                           .pan = options.pan, .loop = options.loop});
    return {};
}

Status NativeAudioPlayer::Stop(NativeChannel channel) {
    if (auto status = CheckChannel(channel); !status) return status;
    system_.Stop(Voice(channel));
    return {};
}

double NativeAudioPlayer::Position(NativeChannel channel) const {
    // An invalid channel reads as 0, the same as a clip at its start; callers that need the
    // difference can ask GetChannel.
    if (!CheckChannel(channel)) return 0;
    return system_.PositionFrames(Voice(channel)) / kAudioSampleRate;
}

Status NativeAudioPlayer::SetPosition(NativeChannel channel, double seconds) {
    if (auto status = CheckChannel(channel); !status) return status;
    // A negative or NaN time seeks to the start of the clip and is not reported as an error.
    system_.Seek(Voice(channel), SecondsToFrames(seconds));
    return {};
}

bool NativeAudioPlayer::IsPlaying(NativeChannel channel) const {
    return CheckChannel(channel) && system_.IsPlaying(Voice(channel));
}

}  // namespace engine
