// SDL event stamps (whole milliseconds) turned into ages at the poll: placed in the middle of their
// millisecond by the counter's phase, never negative, never more than a second.
#include "engine/input/sdl_event_clock.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr uint64_t kFrequency = 1'000'000'000;  // a nanosecond counter, as SDL's on Linux
constexpr uint64_t kPerTick = kFrequency / 1000;

TEST(SdlEventClock, AgesCountWholeTicksBackPlusThePollsPlaceInItsTickLessHalfATick) {
    SdlEventClock clock;
    const uint64_t phase = 123'456;
    clock.set_phase(phase, kFrequency);
    // The poll is 0.3 ms into tick 5005.
    const SdlEventClock::Reading poll{phase + 77 * kPerTick + 300'000, 5005};
    const struct {
        uint32_t stamp;
        double age_ms;
    } cases[] = {
        {5005, 0.0},   // its middle is still ahead of the poll: new
        {5004, 0.8},
        {5003, 1.8},
        {5006, 0.0},   // queued after the reading
        {4005, 999.8},
        {4004, 0.0},   // older than a second: taken as new
    };
    for (const auto& c : cases) EXPECT_NEAR(clock.AgeOf(c.stamp, poll) * 1000, c.age_ms, 1e-6) << c.stamp;

    // SDL's stamps are 32 bits and wrap after 49 days; the 64-bit tick count does not.
    const SdlEventClock::Reading after_wrap{phase + 9 * kPerTick + 300'000, (uint64_t{1} << 32) + 2};
    EXPECT_NEAR(clock.AgeOf(0xFFFFFFFFu, after_wrap) * 1000, 2.8, 1e-6);

    // Without a phase, whole ticks.
    clock.set_phase(std::nullopt, kFrequency);
    EXPECT_NEAR(clock.AgeOf(5003, poll) * 1000, 2.0, 1e-6);
}

TEST(SdlEventClock, ALivePushedEventIsAtMostAMillisecondAndAHalfOld) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SdlEventClock clock;
    clock.Calibrate();
    if (!clock.phase()) GTEST_SKIP() << "SDL's ticks do not follow its counter here";
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
    const auto reading = clock.Read();
    ASSERT_EQ(SDL_PollEvent(&e), 1);
    EXPECT_LE(clock.AgeOf(e.common.timestamp, reading), 0.0015);
    SDL_Quit();
}

}  // namespace
}  // namespace engine
