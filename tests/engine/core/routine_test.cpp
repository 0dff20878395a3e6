// Routines: each wait primitive resumes at the right step, awaited routines run to their end, and
// stopping or cancelling by owner ends a routine for good.
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/manual_operation.h"
#include "engine/core/routine_runner.h"

namespace engine {
namespace {

// Drives a runner like the host does: fixed steps at 1 kHz, then the frame's step, then end of frame.
struct Harness {
    Clocks clocks;
    RoutineRunner runner{clocks};
    std::vector<std::string> log;
    int hz = 1000;

    void Frame(double dt, double real_dt = -1) {
        const double target = clocks.time + dt;
        while ((clocks.fixed_step + 1) / static_cast<double>(hz) <= target + 1e-9) {
            ++clocks.fixed_step;
            clocks.fixed_time = clocks.fixed_step / static_cast<double>(hz);
            log.push_back("fixed");
            runner.StepFixedTick();
        }
        ++clocks.frame;
        clocks.time = target;
        clocks.real_time += real_dt < 0 ? dt : real_dt;
        runner.StepFrame();
        log.push_back("draw");
        runner.StepEndOfFrame();
    }
};

Routine Record(std::vector<std::string>& log, std::string tag, detail::WaitAwaiter wait) {
    co_await std::move(wait);
    log.push_back(tag);
}

TEST(Routine, StartingRunsToTheFirstWaitAndNextFrameResumesOnTheFollowingFrame) {
    Harness h;
    int stage = 0;
    auto body = [&]() -> Routine {
        stage = 1;
        co_await NextFrame();
        stage = 2;
        co_await NextFrame();
        stage = 3;
    };
    h.runner.Start(body());
    EXPECT_EQ(stage, 1);
    h.Frame(0.016);
    EXPECT_EQ(stage, 2);
    h.Frame(0.016);
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(h.runner.running(), 0u);
}

TEST(Routine, GameSecondsResumeOnTheFirstFrameAtOrAfterTheDuration) {
    Harness h;
    h.runner.Start(Record(h.log, "game 1s", WaitSeconds(1.0)));
    h.runner.Start(Record(h.log, "real 2s", WaitRealSeconds(2.0)));
    int frames = 0;
    while (h.log.size() < 2 + 2 * static_cast<size_t>(frames) && frames < 100) {
        h.Frame(0.25, 0.5);  // real time runs twice as fast here (the game was paused in between)
        ++frames;
        std::erase(h.log, "fixed");
        std::erase(h.log, "draw");
        if (h.log.size() == 2) break;
    }
    // Both are due at frame 4: game time 1.0, real time 2.0.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(h.log, (std::vector<std::string>{"game 1s", "real 2s"}));
}

TEST(Routine, NextFixedTickResumesRightAfterTheNextFixedStep) {
    Harness h;
    h.hz = 50;  // one fixed step every 20 ms
    h.runner.Start(Record(h.log, "resumed", NextFixedTick()));
    h.Frame(0.010);  // no fixed step in this frame: still waiting
    EXPECT_EQ(h.log, (std::vector<std::string>{"draw"}));
    h.Frame(0.010);
    EXPECT_EQ(h.log, (std::vector<std::string>{"draw", "fixed", "resumed", "draw"}));
}

TEST(Routine, EndOfFrameResumesAfterTheDraw) {
    Harness h;
    h.runner.Start(Record(h.log, "after draw", EndOfFrame()));
    h.hz = 1000000000;  // keep fixed steps out of the log
    h.clocks.fixed_step = 1LL << 60;
    h.Frame(0.016);
    EXPECT_EQ(h.log, (std::vector<std::string>{"draw", "after draw"}));
}

TEST(Routine, AwaitedRoutineRunsToItsEndAndTheCallerContinuesInTheSameStep) {
    Harness h;
    auto inner = [&]() -> Routine {
        h.log.push_back("inner start");
        co_await NextFrame();
        h.log.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        h.log.push_back("outer start");
        co_await inner();
        h.log.push_back("outer after inner");
        co_await inner();
        h.log.push_back("outer end");
    };
    h.hz = 1;
    h.runner.Start(outer());
    h.Frame(0.01);
    h.Frame(0.01);
    std::erase(h.log, "draw");
    EXPECT_EQ(h.log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner",
                                               "inner start", "inner end", "outer end"}));
}

TEST(Routine, UntilPredicateAndAsyncOperationWithProgress) {
    Harness h;
    bool flag = false;
    auto op = std::make_shared<ManualOperation>();
    std::vector<float> seen;
    auto body = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        h.log.push_back("flag");
        co_await WaitFor(op, [&](float p) { seen.push_back(p); });
        h.log.push_back("op done");
    };
    h.hz = 1;
    h.runner.Start(body());
    h.Frame(0.01);
    flag = true;
    h.Frame(0.01);  // predicate holds: resumes, then waits on the operation
    op->SetProgress(0.5f);
    h.Frame(0.01);
    op->Finish();
    h.Frame(0.01);
    std::erase(h.log, "draw");
    EXPECT_EQ(h.log, (std::vector<std::string>{"flag", "op done"}));
    EXPECT_EQ(seen, (std::vector<float>{0.5f}));  // heard on each frame spent waiting
}

// Parameters live in the coroutine frame, so `alive` counts the frames that still exist.
Routine WaitLong(std::shared_ptr<int> /*alive*/, int& resumed) {
    co_await WaitSeconds(10);
    ++resumed;
}
Routine AwaitWaitLong(std::shared_ptr<int> alive, int& resumed) {
    co_await WaitLong(alive, resumed);
    ++resumed;
}

TEST(Routine, StoppedOrOwnerCancelledRoutinesNeverResumeAndFreeTheirAwaitedChildren) {
    Harness h;
    auto alive = std::make_shared<int>(0);
    int resumed = 0;
    int owner_a = 0, owner_b = 0;
    RoutineHandle stopped = h.runner.Start(AwaitWaitLong(alive, resumed), &owner_a);
    h.runner.Start(AwaitWaitLong(alive, resumed), &owner_b);
    h.runner.Start(AwaitWaitLong(alive, resumed), &owner_b);
    EXPECT_EQ(alive.use_count(), 7);  // the test's, plus a parent and a child frame per routine
    stopped.Stop();
    h.Frame(0.01);
    EXPECT_FALSE(stopped.IsRunning());
    EXPECT_EQ(alive.use_count(), 5);
    h.runner.CancelOwnedBy(&owner_b);
    EXPECT_EQ(alive.use_count(), 1);
    h.hz = 1;
    for (int i = 0; i < 20; ++i) h.Frame(1.0);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(h.runner.running(), 0u);
}

TEST(Routine, ARoutineMayStopItselfAndStartOthers) {
    Harness h;
    RoutineHandle self;
    int after_stop = 0, started = 0;
    auto second = [&]() -> Routine {
        ++started;
        co_return;
    };
    auto first = [&]() -> Routine {
        co_await NextFrame();
        h.runner.Start(second());
        self.Stop();
        co_await NextFrame();
        ++after_stop;
    };
    self = h.runner.Start(first());
    h.hz = 1;
    h.Frame(0.01);
    h.Frame(0.01);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(after_stop, 0);
    EXPECT_EQ(h.runner.running(), 0u);
}

TEST(Routine, AnExceptionEndsOnlyThatRoutine) {
    Harness h;
    auto bad = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    int good = 0;
    auto fine = [&]() -> Routine {
        co_await NextFrame();
        ++good;
    };
    h.runner.Start(bad());
    h.runner.Start(fine());
    h.hz = 1;
    h.Frame(0.01);
    EXPECT_EQ(good, 1);
    EXPECT_EQ(h.runner.running(), 0u);
}

}  // namespace
}  // namespace engine
