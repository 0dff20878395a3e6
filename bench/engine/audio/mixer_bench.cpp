// Cost of mixing one device buffer with the stage's load (music on channel 0, ten effects) and of
// decoding and converting clips. The buffer share is the time of one buffer against the
// 256 / 48000 s = 5.33 ms the device gives the mixer for it; the goal is at most 1 %.
#include <benchmark/benchmark.h>

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_decoder.h"
#include "engine/audio/native_audio_player.h"
#include "engine/audio/virtual_audio_output.h"

namespace engine {
namespace {

std::vector<float> Tone(double hz, int rate, double seconds) {
    const auto frames = static_cast<size_t>(seconds * rate);
    std::vector<float> s(frames * 2);
    for (size_t f = 0; f < frames; ++f)
        s[f * 2] = s[f * 2 + 1] = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * hz * f / rate));
    return s;
}

// Buffers of the default size with channels 0..channels-1 playing looping clips (so that none ends
// during the run).
void BM_MixOneBuffer(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    constexpr int kBuffer = 256;
    auto system = AudioSystem::OpenVirtual(AudioSettings{.bufferFrames = kBuffer});
    NativeAudioPlayer player(*system);
    (void)player.Initialize();
    std::vector<NativeSound> sounds;
    for (int c = 0; c < channels; ++c) {
        auto clip = AudioClip::FromSamples("tone" + std::to_string(c), 44100, 2, Tone(220.0 + 55 * c, 44100, 2.0));
        sounds.push_back(*player.Load(**clip));
        (void)player.Play(sounds.back(), *player.GetChannel(c), {.volume = 0.8f, .pan = 0.1f * (c % 3), .loop = true});
    }
    for (auto _ : state) {
        system->virtualOutput()->Advance(kBuffer);
        benchmark::ClobberMemory();
    }
    // Percent of the buffer's real-time duration.
    state.counters["buffer_share_%"] = benchmark::Counter(
        kBuffer / 48000.0 / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixOneBuffer)->Arg(11)->Arg(1)->Arg(100);

// Mixing while the main thread keeps asking: one play and a position read per buffer.
void BM_MixOneBufferWithRequests(benchmark::State& state) {
    constexpr int kBuffer = 256;
    auto system = AudioSystem::OpenVirtual(AudioSettings{.bufferFrames = kBuffer});
    NativeAudioPlayer player(*system);
    (void)player.Initialize();
    auto clip = AudioClip::FromSamples("tone", 48000, 2, Tone(440, 48000, 0.2));
    const auto sound = *player.Load(**clip);
    int next = 1;
    double sum = 0;
    for (auto _ : state) {
        (void)player.Play(sound, *player.GetChannel(next), {});
        next = next == 10 ? 1 : next + 1;
        system->virtualOutput()->Advance(kBuffer);
        sum += player.Position(*player.GetChannel(next));
    }
    benchmark::DoNotOptimize(sum);
    state.counters["buffer_share_%"] = benchmark::Counter(
        kBuffer / 48000.0 / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixOneBufferWithRequests);

// A 10 s 44.1 kHz stereo file per format, written once into a temporary folder.
class DecodeFiles {
public:
    static constexpr double kSeconds = 10.0;
    DecodeFiles() {
        folder_ = std::filesystem::temp_directory_path() / ("rhythm-audio-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        const auto samples = Tone(440, 44100, kSeconds);
        Write("clip.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, samples);
        Write("clip.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, samples);
        Write("clip.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, samples);
    }
    ~DecodeFiles() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::string Path(const char* name) const { return (folder_ / name).string(); }

private:
    void Write(const char* name, int format, const std::vector<float>& samples) {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = format;
        SNDFILE* f = sf_open(Path(name).c_str(), SFM_WRITE, &info);
        if (!f) return;
        sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
        sf_close(f);
    }
    std::filesystem::path folder_;
};

const DecodeFiles& Files() {
    static const DecodeFiles files;
    return files;
}

void Decode(benchmark::State& state, const char* name) {
    const std::string path = Files().Path(name);
    for (auto _ : state) {
        auto clip = DecodeAudioFile(path);
        if (!clip) {
            state.SkipWithError(clip.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize((*clip)->samples().data());
    }
    // Seconds of audio decoded per second of work (the x-real-time factor).
    state.counters["audio_s_per_s"] =
        benchmark::Counter(DecodeFiles::kSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(Decode, wav, "clip.wav")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, flac, "clip.flac")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, ogg, "clip.ogg")->Unit(benchmark::kMillisecond);

// Conversion of a decoded 44.1 kHz clip to the mixer's format, done once per clip at load.
void BM_ResampleLinear(benchmark::State& state) {
    const auto samples = Tone(440, 44100, DecodeFiles::kSeconds);
    for (auto _ : state) {
        PcmBuffer out = Resample(samples, 2, 44100, Resampling::Linear);
        benchmark::DoNotOptimize(out.samples.data());
    }
    state.counters["audio_s_per_s"] =
        benchmark::Counter(DecodeFiles::kSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ResampleLinear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
