// The frame loop under virtual time driving the virtual output: what a fixed step reads as a channel
// position is the position at that step's own time, to the frame.
#include "engine/audio/loop_audio_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/frame_loop.h"
#include "tests/engine/audio/audio_fixtures.h"

namespace engine {
namespace {

using test::Clip;
using test::ConstantSamples;
using test::VirtualWorld;

struct Reading {
    int64_t step;
    double stepTime;
    double position;
};

// Calls back inside each fixed step and each frame.
class Client final : public LoopClient {
public:
    std::function<void(const Clocks&)> onFixedStep = [](const Clocks&) {};
    std::function<void(const Clocks&)> onFrame = [](const Clocks&) {};
    void PollEvents() override {}
    void FixedStep(const Clocks& c) override { onFixedStep(c); }
    void Frame(const Clocks& c) override { onFrame(c); }
};

TEST(LoopAudioClock, PositionInsideEachFixedStepIsThatStepsTime) {
    // 60 fps divides 1000 Hz unevenly (16 or 17 steps a frame); 144 fps lands frames between audio frames.
    for (const int fps : {60, 144}) {
        VirtualWorld w(256);
        FrameLoop loop(LoopSettings{.target_fps = fps, .fixed_hz = 1000, .virtual_time = true}, nullptr);
        LoopAudioClock clock(loop, *w.system->virtualOutput());
        const auto ch = w.Channel(0);
        ASSERT_TRUE(w.player.Play(w.Load(Clip(ConstantSamples(48000 * 10, 0.25f))), ch, {}));

        std::vector<Reading> readings;
        Client client;
        client.onFixedStep = [&](const Clocks& c) {
            readings.push_back({c.fixed_step, c.fixed_time, w.player.Position(ch)});
        };
        client.onFrame = [&](const Clocks& c) {
            EXPECT_EQ(w.system->virtualOutput()->MixedFrames(), std::llround(c.time * 48000))
                << fps << " fps";
        };
        const int frames = 3 * fps;  // three seconds
        for (int i = 0; i < frames; ++i) loop.RunIteration(client);

        ASSERT_EQ(readings.size(), 3000u) << fps << " fps";
        for (const auto& r : readings) {
            // Frame 48·k exactly; over 48 000 that is the same double as the step's time k / 1000.
            ASSERT_EQ(r.position, 48.0 * static_cast<double>(r.step) / 48000)
                << fps << " fps, step " << r.step;
            ASSERT_EQ(r.position, r.stepTime) << fps << " fps, step " << r.step;
        }
        EXPECT_EQ(w.system->virtualOutput()->MixedFrames(), 3 * 48000) << fps << " fps";
    }
}

TEST(LoopAudioClock, MusicStartedInAStepAdvancesOneMillisecondPerStep) {
    VirtualWorld w(256);
    FrameLoop loop(LoopSettings{.target_fps = 60, .fixed_hz = 1000, .virtual_time = true}, nullptr);
    LoopAudioClock clock(loop, *w.system->virtualOutput());
    const auto ch = w.Channel(0);
    const auto sound = w.Load(Clip(ConstantSamples(48000 * 2, 0.25f)));

    constexpr int64_t kStartStep = 250;
    std::vector<Reading> readings;
    Client client;
    client.onFixedStep = [&](const Clocks& c) {
        if (c.fixed_step == kStartStep) {
            ASSERT_TRUE(w.player.Play(sound, ch, {}));
        }
        if (c.fixed_step >= kStartStep)
            readings.push_back({c.fixed_step, c.fixed_time, w.player.Position(ch)});
    };
    for (int i = 0; i < 60; ++i) loop.RunIteration(client);

    ASSERT_FALSE(readings.empty());
    for (const auto& r : readings)
        ASSERT_EQ(r.position, 48.0 * static_cast<double>(r.step - kStartStep) / 48000) << "step " << r.step;
}

TEST(LoopAudioClock, TakesTheOutputAsItFindsItAndNeverRendersBackwards) {
    VirtualWorld w(256);
    auto& out = *w.system->virtualOutput();
    out.Advance(1000);  // audio rendered before the loop was coupled
    FrameLoop loop(LoopSettings{.target_fps = 50, .fixed_hz = 1000, .virtual_time = true}, nullptr);
    LoopAudioClock clock(loop, out);
    Client client;
    loop.RunIteration(client);  // 20 ms
    EXPECT_EQ(out.MixedFrames(), 1000 + 960);

    out.Advance(5000);          // someone renders ahead of game time
    loop.RunIteration(client);  // 40 ms: already rendered
    EXPECT_EQ(out.MixedFrames(), 1000 + 960 + 5000);
    clock.AdvanceTo(-1.0);
    EXPECT_EQ(out.MixedFrames(), 1000 + 960 + 5000);
}

TEST(LoopAudioClock, DestroyedClockLeavesTheOutputAlone) {
    VirtualWorld w(256);
    FrameLoop loop(LoopSettings{.target_fps = 60, .fixed_hz = 1000, .virtual_time = true}, nullptr);
    Client client;
    {
        LoopAudioClock clock(loop, *w.system->virtualOutput());
        loop.RunIteration(client);
    }
    loop.RunIteration(client);
    EXPECT_EQ(w.system->virtualOutput()->MixedFrames(), 800);
}

}  // namespace
}  // namespace engine
