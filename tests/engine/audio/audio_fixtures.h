// Clips made in code for the audio tests, files written with libsndfile into a temporary folder, and
// a virtual-time world: a mixer whose output lands in memory.
#pragma once

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_sink.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/native_audio_player.h"
#include "engine/audio/virtual_audio_output.h"

namespace engine::test {

// Frame f of a ramp reads f / 2^20 on the left and −f / 2^20 on the right: exact in float for
// f < 2^24, so a rendered sample names the clip frame it came from.
inline constexpr double kRampStep = 1.0 / (1 << 20);
inline std::vector<float> RampSamples(int64_t frames) {
    std::vector<float> s(static_cast<size_t>(frames * 2));
    for (int64_t f = 0; f < frames; ++f) {
        s[static_cast<size_t>(f * 2)] = static_cast<float>(f * kRampStep);
        s[static_cast<size_t>(f * 2 + 1)] = static_cast<float>(-f * kRampStep);
    }
    return s;
}
// The ramp frame a rendered left sample came from.
inline int64_t RampFrame(float left) { return std::llround(left / kRampStep); }

inline std::vector<float> ConstantSamples(int64_t frames, float value) {
    return std::vector<float>(static_cast<size_t>(frames * 2), value);
}

inline std::vector<float> SineSamples(double hz, int rate, int channels, double seconds, float amplitude) {
    const auto frames = static_cast<int64_t>(std::llround(seconds * rate));
    std::vector<float> s;
    s.reserve(static_cast<size_t>(frames * channels));
    for (int64_t f = 0; f < frames; ++f) {
        const auto v = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * f / rate));
        for (int c = 0; c < channels; ++c) s.push_back(v);
    }
    return s;
}

inline SharedClip Clip(std::vector<float> samples, std::string name = "clip", int rate = 48000, int channels = 2) {
    auto clip = AudioClip::FromSamples(std::move(name), rate, channels, std::move(samples));
    return clip ? SharedClip(*clip) : nullptr;
}

// A folder of its own under the system's temporary folder, removed with the fixture.
class TempFolder {
public:
    TempFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("rhythm-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// Writes interleaved float samples with libsndfile; `format` is e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16.
inline bool WriteSoundFile(const std::string& path, int format, int rate, int channels,
                           const std::vector<float>& samples) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    const bool ok = sf_writef_float(file, samples.data(), frames) == frames;
    sf_close(file);
    return ok;
}

// The mixer under virtual time with the native player initialised; everything rendered is kept.
struct VirtualWorld {
    explicit VirtualWorld(int bufferFrames = 256)
        : system(AudioSystem::OpenVirtual(AudioSettings{.bufferFrames = bufferFrames}, &sink)), player(*system) {
        (void)player.Initialize();  // a failure shows in the test's own calls on the player
    }
    void Advance(int64_t frames) { system->virtualOutput()->Advance(frames); }
    NativeChannel Channel(int n) const { return *player.GetChannel(n); }
    NativeSound Load(const SharedClip& clip) { return *player.Load(*clip); }

    MemoryAudioSink sink;
    std::unique_ptr<AudioSystem> system;
    NativeAudioPlayer player;
};

}  // namespace engine::test
