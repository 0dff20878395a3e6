// Virtual time: frames rendered from seconds without drift, and a WAV file of what was rendered.
#include <gtest/gtest.h>

#include "engine/audio/clip_decoder.h"
#include "engine/audio/wav_file_sink.h"
#include "tests/engine/audio/audio_fixtures.h"

namespace engine {
namespace {

TEST(VirtualAudioOutput, SecondsStepsAddUpToExactFrames) {
    const struct {
        int stepsPerSecond;
        int steps;
        int64_t frames;
    } cases[] = {{60, 60, 48000}, {1000, 1000, 48000}, {60, 7, 5600}, {144, 288, 96000}, {30, 1, 1600}};
    for (const auto& c : cases) {
        auto system = AudioSystem::OpenVirtual();
        // At 144 steps a second each step is 333.33 frames, so rounding every step down to 333
        // would end at 95904 after 288 steps. Reaching 96000 requires the fraction to carry over
        // between calls.
        for (int i = 0; i < c.steps; ++i) system->virtualOutput()->AdvanceSeconds(1.0 / c.stepsPerSecond);
        EXPECT_EQ(system->clock().MixedFrames(), c.frames) << c.stepsPerSecond;
        // With zero latency, the heard frame equals the mixed frame.
        EXPECT_EQ(system->clock().HeardFrame(), static_cast<double>(c.frames));
        EXPECT_EQ(system->clock().LatencyFrames(), 0);
    }
}

TEST(VirtualAudioOutput, RendersInBuffersOfAtMostTheSetting) {
    struct CountingSink : AudioSink {
        std::vector<size_t> writes;
        // Samples are interleaved stereo, so half the span's size is the frame count.
        void Write(std::span<const float> s) override { writes.push_back(s.size() / 2); }
    } sink;
    auto system = AudioSystem::OpenVirtual(AudioSettings{.bufferFrames = 256}, &sink);
    system->virtualOutput()->Advance(600);
    // Zero and negative advances must not reach the sink: the three writes all come from 600 = 256
    // + 256 + 88.
    system->virtualOutput()->Advance(0);
    system->virtualOutput()->Advance(-5);
    EXPECT_EQ(sink.writes, (std::vector<size_t>{256, 256, 88}));
}

TEST(VirtualAudioOutput, WritesWhatItRendersToAWavFile) {
    test::TempFolder folder;
    const std::string path = folder.File("run.wav");
    {
        // The inner scope destroys the player, then the system, then the sink, all before the file
        // is read back.
        auto sink = WavFileSink::Open(path);
        ASSERT_TRUE(sink) << sink.error().message;
        auto system = AudioSystem::OpenVirtual({}, sink->get());
        NativeAudioPlayer player(*system);
        ASSERT_TRUE(player.Initialize());
        const auto sound = *player.Load(*test::Clip(test::RampSamples(3000)));
        ASSERT_TRUE(player.Play(sound, *player.GetChannel(0), {.pan = 0}));
        system->virtualOutput()->Advance(4000);
        EXPECT_TRUE((*sink)->status().ok());
    }
    auto clip = DecodeAudioFile(path);
    ASSERT_TRUE(clip) << clip.error().message;
    ASSERT_EQ((*clip)->frames(), 4000);
    EXPECT_EQ((*clip)->sampleRate(), 48000);
    // Index 2999 * 2 is the left sample of the ramp's last frame; the next frame is already
    // silence, as 4000 frames were rendered from a 3000-frame clip.
    EXPECT_EQ(test::RampFrame((*clip)->samples()[2999 * 2]), 2999);
    EXPECT_EQ((*clip)->samples()[3000 * 2], 0.0f);

    // Opening fails when the parent folders do not exist.
    EXPECT_FALSE(WavFileSink::Open(folder.File("no/such/folder/x.wav")));
}

}  // namespace
}  // namespace engine
