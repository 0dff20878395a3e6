// Engine audio sources on the mixer's voices.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// NaN fails the comparison and becomes 0, as do negative volumes; anything above 1 is cut to 1.
float ClampVolume(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }

int64_t SecondsToFrames(double seconds) {
    // Written as a negated comparison so that NaN also gives 0 frames.
    if (!(seconds > 0)) return 0;
    // The cap of 1e9 seconds keeps the product, 4.8e13 frames, well inside int64_t. 0.5 s gives
    // 24000 frames.
    return static_cast<int64_t>(std::llround(std::min(seconds, 1e9) * kAudioSampleRate));
}

}  // namespace

AudioSource::AudioSource(AudioSystem& system) : system_(system) {
    // One contiguous range: the clip's voice first, then the eight one-shot voices. On failure
    // voices_ keeps count 0 but first is 0 too, an index another owner may hold, so every request
    // below checks valid() first.
    if (auto range = system_.AllocateVoices(1 + kOneShotVoices)) voices_ = *range;
}

AudioSource::~AudioSource() {
    if (valid()) system_.ReleaseVoices(voices_);
}

void AudioSource::set_clip(SharedClip clip) {
    // Setting the clip already set returns early and leaves its playback running.
    if (clip == clip_) return;
    if (valid()) system_.Stop(MainVoice());
    clip_ = std::move(clip);
}

const std::string& AudioSource::clipName() const {
    static const std::string kNone;
    return clip_ ? clip_->name() : kNone;
}

void AudioSource::PlayFromStart(int64_t delayFrames) {
    if (!valid() || !clip_) return;
    system_.Play(MainVoice(), clip_->Rendition(Resampling::Linear),
                 VoicePlay{.frame = 0, .delayFrames = delayFrames, .volume = volume_, .loop = loop_});
}

void AudioSource::Play() { PlayFromStart(0); }

void AudioSource::PlayDelayed(double seconds) { PlayFromStart(SecondsToFrames(seconds)); }

void AudioSource::PlayOneShot(const SharedClip& clip, float volumeScale) {
    if (!valid() || !clip) return;
    // An idle voice if there is one, else the one whose sound started longest ago.
    int k = nextOneShot_;
    // The search starts at nextOneShot_ and wraps: with 6 next, 6 busy and 7 idle, it takes 7 and
    // leaves 0 as the next start. If all eight are busy, k stays at nextOneShot_ and that sound is
    // cut off.
    for (int i = 0; i < kOneShotVoices; ++i) {
        const int candidate = (nextOneShot_ + i) % kOneShotVoices;
        if (!system_.IsPlaying(OneShotVoice(candidate))) {
            k = candidate;
            break;
        }
    }
    nextOneShot_ = (k + 1) % kOneShotVoices;
    // Kept per voice so that set_volume can rescale a one-shot that is still sounding.
    oneShotScale_[static_cast<size_t>(k)] = ClampVolume(volumeScale);
    system_.Play(OneShotVoice(k), clip->Rendition(Resampling::Linear),
                 VoicePlay{.volume = volume_ * oneShotScale_[static_cast<size_t>(k)]});
}

void AudioSource::Stop() {
    if (!valid()) return;
    // Without the batch the audio thread could drain the queue between two stops and silence the
    // voices in different buffers.
    AudioSystem::Batch batch(system_);
    system_.Stop(MainVoice());
    for (int k = 0; k < kOneShotVoices; ++k) system_.Stop(OneShotVoice(k));
}

bool AudioSource::isPlaying() const { return valid() && system_.IsPlaying(MainVoice()); }

void AudioSource::set_volume(float volume) {
    volume = ClampVolume(volume);
    if (volume == volume_) return;
    // Stored even when the source has no voices, so volume() still answers with it.
    volume_ = volume;
    if (!valid()) return;
    AudioSystem::Batch batch(system_);
    system_.SetVolume(MainVoice(), volume_);
    // Source volume 0.5 with a one-shot scale of 0.8 gives 0.4. Idle voices are skipped because
    // PlayOneShot computes the volume afresh.
    for (int k = 0; k < kOneShotVoices; ++k)
        if (system_.IsPlaying(OneShotVoice(k)))
            system_.SetVolume(OneShotVoice(k), volume_ * oneShotScale_[static_cast<size_t>(k)]);
}

void AudioSource::set_loop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (valid()) system_.SetLoop(MainVoice(), loop_);
}

double AudioSource::time() const { return valid() ? system_.PositionFrames(MainVoice()) / kAudioSampleRate : 0.0; }

void AudioSource::set_time(double seconds) {
    if (valid()) system_.Seek(MainVoice(), SecondsToFrames(seconds));
}

}  // namespace engine
