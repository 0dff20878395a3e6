// Where the virtual output puts the frames it renders: nowhere, memory (tests) or a WAV file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Interleaved stereo frames at 48 kHz, in stream order.
    virtual void Write(std::span<const float> samples) = 0;
};

class MemoryAudioSink final : public AudioSink {
public:
    void Write(std::span<const float> samples) override { samples_.insert(samples_.end(), samples.begin(), samples.end()); }
    const std::vector<float>& samples() const { return samples_; }
    int64_t frames() const { return static_cast<int64_t>(samples_.size() / 2); }
    float Left(int64_t frame) const { return samples_[static_cast<size_t>(frame * 2)]; }
    float Right(int64_t frame) const { return samples_[static_cast<size_t>(frame * 2 + 1)]; }
    void Clear() { samples_.clear(); }

private:
    std::vector<float> samples_;
};

}  // namespace engine
