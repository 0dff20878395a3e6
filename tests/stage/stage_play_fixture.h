// A world on the engine's frame loop for the stage's play components (frames of 1/60 s, fixed steps
// of 1 ms), with a stand-in driver that judges a real scoring player and a stand-in stage manager
// whose state the test sets.
#pragma once

#include <cstdint>
#include <map>

#include "chart/new_kv_player.h"
#include "stage/judge_source.h"
#include "stage/stage_state.h"
#include "tests/support/stepped_world.h"

namespace stage::test {

// A scoring player with the game's windows whose judged units the test can hand in directly.
class TestPlayer : public ZEBMobileStepDLL::NewKVPlayer {
public:
    TestPlayer() {
        Mode().PerfectFrame = 1;
        Mode().Interval = 2.5f;
        SetJudgeTiming();
    }
    // Judges one tap line with `grade` (0-4, or -1 for a miss).
    void JudgeTap(int grade) { JudgeUnit(0, grade, true, false, 1, 0, 0); }
};

// The driver's part: a step judges what was handed in (JudgeTap) or, with a chart loaded, one
// millisecond of play from `time` with the pads of `presses`.
class FakeDriver final : public JudgeSource {
public:
    bool Judge() override {
        ++judges;
        if (playChart) {
            player_.SetCurrentTime(static_cast<float>(time));
            const auto it = presses.find(time);
            const uint16_t pressed = it == presses.end() ? 0 : it->second;
            player_.Judge(pressed, pressed);
            ++time;
        }
        const bool judged = player_.IsJudgmentUpdate();
        player_.set_IsJudgmentUpdate(false);
        return judged;
    }
    const ZEBMobileStepDLL::NewKVPlayer& player() const override { return player_; }
    TestPlayer& mutable_player() { return player_; }

    bool playChart = false;
    int time = 0;
    std::map<int, uint16_t> presses;
    int judges = 0;

private:
    TestPlayer player_;
};

class FakeStage final : public StageState {
public:
    bool IsReady() const override { return ready; }
    bool IsPause() const override { return pause; }
    bool IsOver() const override { return over; }
    bool ready = true, pause = false, over = false;
};

struct PlayWorld {
    ::test::SteppedWorld stepped;
    engine::World& world = stepped.world();
    engine::ComponentRegistry& registry = stepped.registry();
    const engine::Clocks& clocks = stepped.clocks();

    void Frame() { stepped.Frame(); }
    void FixedSteps(int n) { stepped.FixedSteps(n); }
};

}  // namespace stage::test
