// Conversion to 48 kHz keeps pitch and shape; played through the mixer it joins buffers smoothly.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/resampler.h"
#include "tests/engine/audio/audio_fixtures.h"

namespace engine {
namespace {

TEST(Resampler, LinearSineFrom44100KeepsItsFrequencyAndHasNoClicksAtBufferEdges) {
    constexpr double kHz = 1000;
    constexpr float kAmplitude = 0.8f;
    test::VirtualWorld w(256);
    const auto clip = test::Clip(test::SineSamples(kHz, 44100, 1, 1.0, kAmplitude), "sine", 44100, 1);
    auto sound = w.player.Load(*clip, {.resampling = Resampling::Linear});
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->lengthSeconds, 1.0);
    ASSERT_TRUE(w.player.Play(*sound, w.Channel(0), {}));
    w.Advance(48000);

    // Upward zero crossings, located to a fraction of a frame.
    std::vector<double> rising;
    for (int64_t f = 1; f < 48000; ++f) {
        const float a = w.sink.Left(f - 1), b = w.sink.Left(f);
        if (a < 0 && b >= 0) rising.push_back(static_cast<double>(f - 1) + a / (a - b));
    }
    ASSERT_GE(rising.size(), 999u);
    ASSERT_LE(rising.size(), 1000u);
    const double period = (rising.back() - rising.front()) / static_cast<double>(rising.size() - 1);
    EXPECT_NEAR(48000 / period, kHz, 0.05);
    for (size_t i = 1; i < rising.size(); ++i) EXPECT_NEAR(rising[i] - rising[i - 1], 48.0, 0.05) << i;

    // No step bigger than the steepest slope of the sine, inside buffers or across their edges.
    const double maxStep = 2 * std::numbers::pi * kHz / 48000 * kAmplitude * 1.001;
    double worstAtEdge = 0;
    for (int64_t f = 1; f < 48000; ++f) {
        const double step = std::abs(w.sink.Left(f) - w.sink.Left(f - 1));
        ASSERT_LE(step, maxStep) << "frame " << f;
        if (f % 256 == 0) worstAtEdge = std::max(worstAtEdge, step);
        ASSERT_EQ(w.sink.Left(f), w.sink.Right(f));  // mono reaches both sides
    }
    EXPECT_GT(worstAtEdge, 0.0);
}

TEST(Resampler, LengthsAndEndpointsForCommonRates) {
    const struct {
        int rate;
        int64_t inFrames, outFrames;
    } cases[] = {{44100, 44100, 48000}, {22050, 100, 218}, {96000, 96000, 48000}, {48000, 7, 7}, {8000, 1, 6}};
    for (const auto& c : cases) {
        std::vector<float> in(static_cast<size_t>(c.inFrames));
        for (int64_t i = 0; i < c.inFrames; ++i) in[static_cast<size_t>(i)] = static_cast<float>(i);
        for (Resampling q : {Resampling::Linear, Resampling::Nearest}) {
            const PcmBuffer out = Resample(in, 1, c.rate, q);
            ASSERT_EQ(out.frames(), c.outFrames) << c.rate;
            EXPECT_EQ(out.samples[0], 0.0f);
            // Values stay inside the source's range: the line holds at the last frame.
            EXPECT_LE(out.samples[static_cast<size_t>(out.frames() * 2 - 1)], static_cast<float>(c.inFrames - 1));
        }
    }
    // Linear interpolation of a ramp at half the rate lands between the source frames.
    const std::vector<float> ramp = {0, 1, 2, 3};
    const PcmBuffer doubled = Resample(ramp, 1, 24000, Resampling::Linear);
    ASSERT_EQ(doubled.frames(), 8);
    const float expected[] = {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(doubled.samples[static_cast<size_t>(i * 2)], expected[i]) << i;
    EXPECT_TRUE(Resample({}, 2, 44100, Resampling::Linear).samples.empty());
}

TEST(Resampler, AClipConvertsOncePerQualityAndSharesTheResult) {
    const auto clip = test::Clip(test::SineSamples(440, 44100, 2, 0.1, 0.5f), "a", 44100, 2);
    EXPECT_EQ(clip->Rendition(Resampling::Linear), clip->Rendition(Resampling::Linear));
    EXPECT_NE(clip->Rendition(Resampling::Linear), clip->Rendition(Resampling::Nearest));
    const auto native = test::Clip(test::RampSamples(10));
    EXPECT_EQ(native->Rendition(Resampling::Linear), native->Rendition(Resampling::Nearest));
    EXPECT_EQ(native->Rendition(Resampling::Linear)->samples.data(), native->samples().data());
}

}  // namespace
}  // namespace engine
