// The measurements on synthetic signals whose answers are known.
#include "tools/music/audio_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/music/music_renderer.h"

namespace {

using namespace rhythm_music;

// Builds stereo signals from silence, sine tones and plucks, so that level, length, onsets and
// fades can be worked out by hand and compared with the measurements. Samples are interleaved,
// left then right, hence the factor 2 in sizes and indices.
Pcm Silence(double seconds, int rate = 44100) {
    Pcm pcm;
    pcm.sampleRate = rate;
    pcm.samples.assign(static_cast<std::size_t>(seconds * rate) * 2, 0.0f);
    return pcm;
}

// A decaying 1 kHz pluck at `at` seconds.
void AddPluck(Pcm& pcm, double at, float amplitude) {
    const auto first = static_cast<std::size_t>(at * pcm.sampleRate);
    // Stops at the end of the signal or after a quarter second, when the decay is down to e^-5,
    // under 1%. Samples are added, not overwritten, so a pluck can lie over a tone.
    for (std::size_t i = 0; first + i < pcm.Frames() && i < static_cast<std::size_t>(pcm.sampleRate / 4); ++i) {
        const double t = static_cast<double>(i) / pcm.sampleRate;
        const auto v = static_cast<float>(amplitude * std::exp(-t * 20) * std::sin(2 * std::numbers::pi * 1000 * t));
        pcm.samples[(first + i) * 2] += v;
        pcm.samples[(first + i) * 2 + 1] += v;
    }
}

TEST(AudioMeasure, PeakRmsLengthAndClipping) {
    Pcm pcm = Silence(2.0);
    for (std::size_t i = 0; i < pcm.Frames(); ++i)
        pcm.samples[i * 2] = pcm.samples[i * 2 + 1] =
            static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 441 * static_cast<double>(i) / 44100));
    AudioMeasure m = Measure(pcm);
    EXPECT_NEAR(m.seconds, 2.0, 1e-6);
    EXPECT_NEAR(m.peak, 0.5, 1e-3);
    // The RMS of a sine is its amplitude over the square root of 2: 0.354 here, about -9.03 dB.
    EXPECT_NEAR(m.rmsDb, 20 * std::log10(0.5 / std::sqrt(2.0)), 0.05);
    EXPECT_EQ(m.clippedSamples, 0);
    // Both channels of frame 50. Clipping is counted per sample, in either direction, and full
    // scale itself counts.
    pcm.samples[100] = 1.0f;
    pcm.samples[101] = -1.2f;
    EXPECT_EQ(Measure(pcm).clippedSamples, 2);

    NormalisePeak(pcm, -6);
    EXPECT_NEAR(Measure(pcm).peakDb, -6, 1e-3);
}

TEST(AudioMeasure, OnsetsOfPlucksOverASustainedTone) {
    Pcm pcm = Silence(3.0);
    for (std::size_t i = 0; i < pcm.Frames(); ++i)  // a quiet low hum that must not count
        pcm.samples[i * 2] = pcm.samples[i * 2 + 1] =
            static_cast<float>(0.05 * std::sin(2 * std::numbers::pi * 110 * static_cast<double>(i) / 44100));
    const std::vector<double> times = {0.5, 1.0, 1.125, 1.7, 2.5};
    for (double t : times) AddPluck(pcm, t, 0.6f);
    const auto onsets = OnsetTimes(pcm);
    ASSERT_EQ(onsets.size(), times.size());
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(onsets[i], times[i], 0.005) << i;
    // The hum peaks at 0.05, about -26 dB, so it must not pass for the first sound.
    EXPECT_NEAR(FirstSoundSeconds(pcm, -20), 0.5, 0.002);
    EXPECT_TRUE(OnsetTimes(Silence(1.0)).empty());
}

TEST(AudioMeasure, PreviewIsTheExcerptWithFades) {
    Pcm pcm = Silence(30.0, 48000);
    for (float& s : pcm.samples) s = 0.5f;
    const Pcm preview = CutPreview(pcm, 10.0, 15.0, 0.5, 2.0);
    EXPECT_EQ(preview.sampleRate, 48000);
    EXPECT_NEAR(preview.Seconds(), 15.0, 1e-4);
    EXPECT_LT(std::fabs(preview.samples.front()), 0.001f);
    EXPECT_LT(std::fabs(preview.samples.back()), 0.001f);
    EXPECT_NEAR(preview.samples[static_cast<std::size_t>(7.0 * 48000) * 2], 0.5f, 1e-6);
    // 14 s is halfway through the 2 s fade-out that ends at 15 s, so half of 0.5 is left; 7 s lies
    // between the fades.
    EXPECT_NEAR(preview.samples[static_cast<std::size_t>(14.0 * 48000) * 2], 0.25f, 0.01f);
    // An excerpt that runs past the end stops at the end.
    EXPECT_NEAR(CutPreview(pcm, 25.0, 15.0, 0.5, 2.0).Seconds(), 5.0, 1e-4);
}

}  // namespace
