// Fixed steps against frames, in virtual and in real time.
#include "engine/core/frame_loop.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Counts the fixed steps since the last frame and files the count when Frame arrives, so it relies
// on a frame's steps running before the frame itself.
struct Recorder : LoopClient {
    std::vector<double> fixed_times;
    std::vector<int> steps_per_frame;
    std::vector<double> frame_times;
    int steps_this_frame = 0;
    void PollEvents() override {}
    void FixedStep(const Clocks& c) override {
        EXPECT_TRUE(c.in_fixed_step);
        fixed_times.push_back(c.fixed_time);
        ++steps_this_frame;
    }
    void Frame(const Clocks& c) override {
        EXPECT_FALSE(c.in_fixed_step);
        frame_times.push_back(c.time);
        steps_per_frame.push_back(steps_this_frame);
        steps_this_frame = 0;
    }
};

TEST(FrameLoop, FixedStepsPerFrameAtSeveralRates) {
    // Each count is the number of step times between two frame ends. At 60 fps and 1000 Hz the
    // frames end at 16.67, 33.33 and 50 ms, so 16, 33 and 50 steps are done in total, giving 16,
    // 17, 17. At 50 Hz the first frame ends before the first step at 20 ms and gets none.
    const struct {
        int fps, hz;
        std::vector<int> expected;  // fixed steps in each of the first frames
    } cases[] = {
        {200, 1000, {5, 5, 5, 5}},                 // 5 ms frames
        {60, 1000, {16, 17, 17, 16, 17, 17}},      // 16.7 ms frames: 1000/60 = 16.67
        {20, 1000, {50, 50, 50}},                  // 50 ms frames
        {60, 50, {0, 1, 1, 1, 1, 1, 0}},           // a fixed rate below the frame rate leaves frames empty
        {1000, 1000, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        // In virtual time each iteration moves the clock by one frame length, so no time source is
        // passed.
        FrameLoop loop({.target_fps = c.fps, .fixed_hz = c.hz, .virtual_time = true}, nullptr);
        Recorder r;
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_TRUE(loop.RunIteration(r));
        EXPECT_EQ(r.steps_per_frame, c.expected) << c.fps << " fps at " << c.hz << " Hz";
    }
}

TEST(FrameLoop, FixedStepTimesAreExactMultiplesAndNeverPassTheFrame) {
    FrameLoop loop({.target_fps = 60, .fixed_hz = 1000, .virtual_time = true}, nullptr);
    Recorder r;
    for (int i = 0; i < 120; ++i) loop.RunIteration(r);
    ASSERT_EQ(r.fixed_times.size(), 2000u);  // two virtual seconds
    // The comparison is exact on purpose: a step time has to come from the step count, since
    // adding 0.001 repeatedly would drift. The first step is at 0.001, not at 0.
    for (size_t k = 0; k < r.fixed_times.size(); ++k) EXPECT_EQ(r.fixed_times[k], (k + 1) / 1000.0);
    EXPECT_DOUBLE_EQ(r.frame_times.back(), 2.0);
    EXPECT_EQ(loop.clocks().frame, 120);
    EXPECT_NEAR(loop.clocks().delta, 1.0 / 60, 1e-12);
}

TEST(FrameLoop, ChangingTheFrameRateKeepsTimeContinuous) {
    FrameLoop loop({.target_fps = 60, .fixed_hz = 1000, .virtual_time = true}, nullptr);
    Recorder r;
    for (int i = 0; i < 60; ++i) loop.RunIteration(r);
    // Sixty frames have brought time to 1.0 s. One frame at 40 fps adds 25 ms, hence 1.025 s and
    // 25 steps; working out time as frame count over the new rate would make it jump.
    loop.SetTargetFrameRate(40);
    loop.RunIteration(r);
    EXPECT_DOUBLE_EQ(r.frame_times.back(), 1.025);
    EXPECT_EQ(r.steps_per_frame.back(), 25);
}

TEST(FrameLoop, PauseStopsGameTimeButNotRealTime) {
    FrameLoop loop({.target_fps = 10, .fixed_hz = 100, .virtual_time = true}, nullptr);
    Recorder r;
    loop.RunIteration(r);
    loop.SetPaused(true);
    EXPECT_FALSE(loop.RunIteration(r));
    EXPECT_FALSE(loop.RunIteration(r));
    loop.SetPaused(false);
    loop.RunIteration(r);
    EXPECT_DOUBLE_EQ(loop.clocks().time, 0.2);
    // The two paused iterations add 0.2 s to real time only. A delta of one frame shows that the
    // pause isn't made up for afterwards.
    EXPECT_DOUBLE_EQ(loop.clocks().delta, 0.1);
    EXPECT_DOUBLE_EQ(loop.clocks().real_time, 0.4);
}

// A fake real clock that only moves when the loop sleeps, or when the test moves it.
struct FakeTime : TimeSource {
    double now = 100;
    double Now() override { return now; }
    // Sleeping returns at once but moves the clock by the full amount, so a test that waits for a
    // given time ends only if the loop sleeps.
    void SleepFor(double s) override { now += s; }
};

TEST(FrameLoop, RealTimeRunsDueStepsAndFramesAtTheTargetRate) {
    FakeTime t;
    FrameLoop loop({.target_fps = 50, .fixed_hz = 1000}, &t);
    Recorder r;
    while (t.now < 101.0) loop.RunIteration(r);
    EXPECT_NEAR(static_cast<double>(r.frame_times.size()), 50, 1);
    EXPECT_NEAR(static_cast<double>(r.fixed_times.size()), 1000, 2);
}

TEST(FrameLoop, RealTimeDropsLagBeyondTheCatchUpLimit) {
    FakeTime t;
    FrameLoop loop({.target_fps = 60, .fixed_hz = 1000, .max_catch_up = 0.25}, &t);
    Recorder r;
    loop.RunIteration(r);
    t.now += 10;  // a ten-second stall
    loop.RunIteration(r);
    // A catch-up of 0.25 s at 1000 Hz allows 250 steps, and one more is tolerated. The rest of the
    // ten seconds is dropped, so game time stays near 0.25.
    EXPECT_LE(r.fixed_times.size(), 251u);
    EXPECT_NEAR(loop.clocks().time, 0.25, 0.002);
}

}  // namespace
}  // namespace engine
