// A decoded sound: its name, its PCM as decoded (any rate, one or two channels) and, made on first
// use and kept, its rendition in the mixer's format. The renditions are shared by every player of it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/audio/pcm_buffer.h"
#include "engine/audio/resampler.h"

namespace engine {

class AudioClip {
public:
    // `samples` are interleaved; a source with more than two channels keeps its first two.
    static Result<std::shared_ptr<AudioClip>> FromSamples(std::string name, int sampleRate, int channels,
                                                               std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    double lengthSeconds() const { return static_cast<double>(frames_) / sampleRate_; }
    std::span<const float> samples() const;

    // The clip at 48 kHz stereo; converted once per quality, then shared. Safe from any thread.
    SharedPcm Rendition(Resampling quality) const;

private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    std::string name_;
    int sampleRate_;
    int channels_;
    int64_t frames_;
    std::vector<float> source_;  // empty when the source already is 48 kHz stereo (then it is native_)
    mutable std::mutex renditionMutex_;
    mutable SharedPcm native_;   // a source in the mixer's format, shared by every quality
    mutable SharedPcm linear_;
    mutable SharedPcm nearest_;
};

using SharedClip = std::shared_ptr<const AudioClip>;

}  // namespace engine
