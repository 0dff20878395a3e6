// Construction of clips from samples and their conversion to the mixer's format.
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_settings.h"

namespace engine {

// Turns decoded samples into a clip and hands out its mixer-format buffer on demand. The factory
// rejects channel counts below one and partial frames, so the constructor can divide by the
// channel count unchecked. Only one of native_ and source_ takes the samples; samples() and
// Rendition() choose by testing native_, and Rendition() resamples source_ once per quality.
Result<std::shared_ptr<AudioClip>> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                               std::vector<float> samples) {
    if (sampleRate <= 0 || sampleRate > 1'000'000)
        return Error{name + ": unsupported sample rate " + std::to_string(sampleRate)};
    if (channels <= 0) return Error{name + ": no audio channels"};
    if (samples.size() % static_cast<size_t>(channels) != 0)
        return Error{name + ": sample count is not a whole number of frames"};
    if (channels > 2) {
        // The mixer is stereo; the first two channels are the front pair in every common layout.
        const size_t frames = samples.size() / static_cast<size_t>(channels);
        std::vector<float> stereo(frames * 2);
        // Six channels and 12 samples make 2 frames; samples 0, 1, 6 and 7 are kept.
        for (size_t f = 0; f < frames; ++f) {
            stereo[f * 2] = samples[f * static_cast<size_t>(channels)];
            stereo[f * 2 + 1] = samples[f * static_cast<size_t>(channels) + 1];
        }
        samples = std::move(stereo);
        channels = 2;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(static_cast<int64_t>(samples.size()) / channels) {
    // Both must match: a 48000 Hz mono clip still goes to source_ and is converted on demand.
    if (sampleRate == kAudioSampleRate && channels == kAudioChannels) {
        auto pcm = std::make_shared<PcmBuffer>();
        pcm->samples = std::move(samples);
        native_ = std::move(pcm);
    } else {
        source_ = std::move(samples);
    }
}

std::span<const float> AudioClip::samples() const {
    if (native_) return native_->samples;
    return source_;
}

SharedPcm AudioClip::Rendition(Resampling quality) const {
    if (native_) return native_;
    // native_ is set only in the constructor, so the check above needs no lock. Holding the lock
    // while resampling makes a second thread wait for the first one's buffer.
    std::lock_guard lock(renditionMutex_);
    SharedPcm& slot = quality == Resampling::Linear ? linear_ : nearest_;
    if (!slot) slot = std::make_shared<PcmBuffer>(Resample(source_, channels_, sampleRate_, quality));
    return slot;
}

}  // namespace engine
