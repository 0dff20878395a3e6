// Delayed and repeating calls: when they run, and that cancelling sticks.
#include "engine/core/delayed_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Harness {
    Clocks clocks;
    // Built from clocks, so it has to be declared after it.
    DelayedCalls calls{clocks};
    // The clocks move before Step, so a call that falls due within this frame runs in it.
    void Frame(double dt) {
        ++clocks.frame;
        clocks.time += dt;
        clocks.real_time += dt;
        calls.Step();
    }
};

TEST(DelayedCalls, RunOnTheFirstFrameAtOrAfterTheirTimeInTimeOrder) {
    Harness h;
    std::vector<std::string> log;
    // Registered in reverse order, so the log shows sorting by due time and not by registration.
    h.calls.After(0.25, [&] { log.push_back("b"); });
    h.calls.After(0.1, [&] { log.push_back("a"); });
    h.Frame(0.09);
    EXPECT_TRUE(log.empty());
    h.Frame(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(h.calls.pending(), 0u);
}

TEST(DelayedCalls, CancelledCallsNeverRunEvenWhenCancelledByAnEarlierCall) {
    Harness h;
    int ran = 0;
    DelayedCall later = h.calls.After(0.2, [&] { ++ran; });
    // The single 1.0 s frame makes both calls due at once; the one at 0.1 s runs first and must
    // still stop the one at 0.2 s.
    h.calls.After(0.1, [&] { later.Cancel(); });
    DelayedCall pending = h.calls.After(0.3, [&] { ++ran; });
    pending.Cancel();
    int owner = 0;
    h.calls.After(0.1, [&] { ++ran; }, &owner);
    h.calls.CancelOwnedBy(&owner);
    h.Frame(1.0);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(later.IsPending());
}

TEST(DelayedCalls, RepeatingCallsRunOncePerPeriodAndStopWhenCancelled) {
    Harness h;
    int ticks = 0;
    DelayedCall spinner = h.calls.Every(0.1, 0.1, [&] { ++ticks; });
    // Ten frames of 0.05 s reach 0.5 s, which covers the due times 0.1, 0.2, 0.3, 0.4 and 0.5.
    for (int i = 0; i < 10; ++i) h.Frame(0.05);
    EXPECT_EQ(ticks, 5);
    spinner.Cancel();
    for (int i = 0; i < 10; ++i) h.Frame(0.05);
    EXPECT_EQ(ticks, 5);
}

}  // namespace
}  // namespace engine
