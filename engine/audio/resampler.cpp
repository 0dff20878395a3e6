// Linear and nearest-frame resampling to 48 kHz stereo. Source positions are computed in integers
// (output frame × source rate / 48000) so that long clips do not drift through rounding.
#include "engine/audio/resampler.h"

#include <cmath>

#include "engine/audio/audio_settings.h"

namespace engine {
namespace {

struct Frame {
    float left, right;
};

Frame SourceFrame(std::span<const float> samples, int channels, int64_t index) {
    if (channels == 1) {
        const float s = samples[static_cast<size_t>(index)];
        return {s, s};
    }
    return {samples[static_cast<size_t>(index * 2)], samples[static_cast<size_t>(index * 2 + 1)]};
}

}  // namespace

PcmBuffer Resample(std::span<const float> samples, int channels, int sampleRate, Resampling quality) {
    PcmBuffer out;
    const int64_t inFrames = static_cast<int64_t>(samples.size()) / channels;
    if (inFrames == 0 || sampleRate <= 0) return out;

    const int64_t outFrames = std::max<int64_t>(
        1, std::llround(static_cast<double>(inFrames) * kAudioSampleRate / sampleRate));
    out.samples.resize(static_cast<size_t>(outFrames * 2));
    const int64_t rate = sampleRate;
    for (int64_t j = 0; j < outFrames; ++j) {
        const int64_t numerator = j * rate;  // source position = numerator / 48000
        const int64_t i = numerator / kAudioSampleRate;
        const int64_t rest = numerator % kAudioSampleRate;
        Frame f;
        if (quality == Resampling::Nearest) {
            const int64_t n = std::min(inFrames - 1, rest * 2 >= kAudioSampleRate ? i + 1 : i);
            f = SourceFrame(samples, channels, n);
        } else {
            const Frame a = SourceFrame(samples, channels, std::min(i, inFrames - 1));
            // Past the last source frame the line holds its value instead of falling to silence.
            const Frame b = SourceFrame(samples, channels, std::min(i + 1, inFrames - 1));
            const float t = static_cast<float>(rest) / kAudioSampleRate;
            f = {a.left + (b.left - a.left) * t, a.right + (b.right - a.right) * t};
        }
        out.samples[static_cast<size_t>(j * 2)] = f.left;
        out.samples[static_cast<size_t>(j * 2 + 1)] = f.right;
    }
    return out;
}

}  // namespace engine
