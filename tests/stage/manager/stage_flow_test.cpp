/*
 * Pins down the stage's state machine: where an event takes each state, which events are refused,
 * and which flags a state shows. FlowAt drives a new flow to the state a test needs by applying
 * events one after another, so its paths must themselves be accepted moves. The move table checks
 * each row through the static Next and again through Apply on such a flow. The other tests cover
 * the flags state by state and what a flow still reports after Leave.
 */
#include "stage/manager/stage_flow.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace stage {
namespace {

using State = StageFlow::State;
using Event = StageFlow::Event;

// A flow brought to `s` along the moves a stage makes.
StageFlow FlowAt(State s) {
    // A new flow has to start in Loading: that case applies no event, and every other path begins
    // from there.
    StageFlow f;
    auto go = [&](std::initializer_list<Event> events) {
        // Apply runs before the message is built, but a refused event leaves the state alone, so
        // the message names the state that refused it.
        for (Event e : events) EXPECT_TRUE(f.Apply(e)) << StageFlow::Name(f.state()) << " " << StageFlow::Name(e);
    };
    // There is no default case. A state added to the enum without a path here leaves the flow in
    // Loading, and the check after the switch reports it.
    switch (s) {
        case State::Loading: break;
        case State::LoadingPaused: go({Event::Pause}); break;
        case State::LoadingCountdown: go({Event::Pause, Event::Resume}); break;
        case State::Playing: go({Event::Start}); break;
        case State::Paused: go({Event::Start, Event::Pause}); break;
        case State::CountingDown: go({Event::Start, Event::Pause, Event::Resume}); break;
        case State::Over: go({Event::Start, Event::End}); break;
        // GiveUp is also accepted from LoadingPaused. This path goes through Playing and Paused,
        // so the GivenUp rows and flags below describe a play that had started.
        case State::GivenUp: go({Event::Start, Event::Pause, Event::GiveUp}); break;
        case State::LoadFailed: go({Event::LoadFail}); break;
        case State::Left: go({Event::Start, Event::End, Event::Leave}); break;
    }
    EXPECT_EQ(f.state(), s);
    return f;
}

// Next returns an empty optional for a refused event, which differs from a move to the same state:
// Paused on Pause gives Paused and Apply returns true.
constexpr std::optional<State> kRefused = std::nullopt;

TEST(StageFlow, MovesAllowedAndRefused) {
    // Pairs not listed here are not checked by this test; a new state or event needs its own rows.
    const struct {
        State from;
        Event event;
        std::optional<State> to;
    } cases[] = {
        // Loading: the loading screen going starts the play; a pause before it waits for it.
        {State::Loading, Event::Start, State::Playing},
        {State::Loading, Event::Pause, State::LoadingPaused},
        {State::Loading, Event::End, kRefused},
        {State::Loading, Event::Resume, kRefused},
        {State::LoadingPaused, Event::Start, State::Paused},
        {State::LoadingPaused, Event::Resume, State::LoadingCountdown},
        {State::LoadingCountdown, Event::Start, State::CountingDown},
        {State::LoadingCountdown, Event::CountdownEnd, State::Loading},
        {State::LoadingCountdown, Event::Pause, State::LoadingPaused},
        {State::LoadingPaused, Event::GiveUp, State::GivenUp},
        // Play, pause and the countdown.
        {State::Playing, Event::Start, kRefused},
        {State::Playing, Event::Pause, State::Paused},
        {State::Playing, Event::Resume, kRefused},
        {State::Playing, Event::End, State::Over},
        {State::Paused, Event::Pause, State::Paused},
        {State::Paused, Event::Resume, State::CountingDown},
        {State::Paused, Event::End, kRefused},
        {State::CountingDown, Event::Resume, kRefused},  // a second press counts nothing
        {State::CountingDown, Event::Pause, State::Paused},
        {State::CountingDown, Event::CountdownEnd, State::Playing},
        {State::CountingDown, Event::LoadFail, State::LoadFailed},  // the music could not come back
        {State::Paused, Event::GiveUp, State::GivenUp},
        // Nothing brings an ended play back.
        {State::Over, Event::Pause, kRefused},
        {State::Over, Event::GiveUp, kRefused},
        {State::Over, Event::End, kRefused},
        {State::GivenUp, Event::Pause, kRefused},
        {State::GivenUp, Event::Resume, kRefused},
        {State::GivenUp, Event::Start, kRefused},
        {State::GivenUp, Event::LoadFail, State::LoadFailed},  // the load under the loading screen failed
        {State::LoadFailed, Event::Pause, kRefused},
        {State::LoadFailed, Event::Start, kRefused},
        {State::LoadFailed, Event::GiveUp, kRefused},
        {State::LoadFailed, Event::LoadFail, kRefused},  // reported once
        // Leaving happens once, from anywhere.
        {State::Over, Event::Leave, State::Left},
        {State::GivenUp, Event::Leave, State::Left},
        {State::LoadFailed, Event::Leave, State::Left},
        {State::Playing, Event::Leave, State::Left},
        {State::Left, Event::Leave, kRefused},
    };
    for (const auto& c : cases) {
        const auto name = std::string(StageFlow::Name(c.from)) + " " + StageFlow::Name(c.event);
        EXPECT_EQ(StageFlow::Next(c.from, c.event), c.to) << name;
        // Each row gets its own flow, so no row depends on the moves of an earlier one.
        StageFlow f = FlowAt(c.from);
        EXPECT_EQ(f.Apply(c.event), c.to.has_value()) << name;
        // An empty `to` falls back to `from`. Loading with End must still be Loading afterwards,
        // while Loading with Start must be Playing.
        EXPECT_EQ(f.state(), c.to.value_or(c.from)) << name << ": a refused event changes nothing";
    }
}

TEST(StageFlow, NothingLeadsOutOfALeftStage) {
    // The cast covers every event as long as the enumerators run from 0 without gaps and kEvents
    // is their count. EXPECT_FALSE asks whether the optional holds a state, not what that state's
    // value is.
    for (int e = 0; e < StageFlow::kEvents; ++e)
        EXPECT_FALSE(StageFlow::Next(State::Left, static_cast<Event>(e))) << StageFlow::Name(static_cast<Event>(e));
}

TEST(StageFlow, TheFlagsTheStageComponentsReadInEachState) {
    // Left has no row because its flags depend on the state it was left from; the next test covers
    // that.
    const struct {
        State state;
        bool ready, pause, over, counting;
    } cases[] = {
        {State::Loading, false, false, false, false},     {State::LoadingPaused, false, true, false, false},
        {State::LoadingCountdown, false, true, false, true}, {State::Playing, true, false, false, false},
        {State::Paused, true, true, false, false},        {State::CountingDown, true, true, false, true},
        {State::Over, true, false, true, false},          {State::GivenUp, true, true, false, false},
        {State::LoadFailed, false, false, false, false},
    };
    for (const auto& c : cases) {
        const StageFlow f = FlowAt(c.state);
        EXPECT_EQ(f.IsReady(), c.ready) << StageFlow::Name(c.state);
        EXPECT_EQ(f.IsPause(), c.pause) << StageFlow::Name(c.state);
        EXPECT_EQ(f.IsOver(), c.over) << StageFlow::Name(c.state);
        EXPECT_EQ(f.IsCounting(), c.counting) << StageFlow::Name(c.state);
    }
}

TEST(StageFlow, ALeftStageKeepsTheFlagsAndTheOutcomeOfWhereItWas) {
    // These three ends show different flags for ready, pause and over: Over has 1 0 1, GivenUp 1 1
    // 0, LoadFailed 0 0 0. A Leave that reset the flags would fail for the first two.
    for (const State from : {State::Over, State::GivenUp, State::LoadFailed}) {
        StageFlow f = FlowAt(from);
        // Read before Leave, since Apply changes this same flow.
        const bool ready = f.IsReady(), pause = f.IsPause(), over = f.IsOver();
        ASSERT_TRUE(f.Apply(Event::Leave));
        EXPECT_EQ(f.state(), State::Left);
        EXPECT_TRUE(f.Was(from)) << StageFlow::Name(from);
        // Was looks at the state the flow left from, not at its whole history: the paths to Over
        // and GivenUp both pass through Playing, yet this must be false.
        EXPECT_FALSE(f.Was(State::Playing));
        EXPECT_EQ(f.IsReady(), ready) << StageFlow::Name(from);
        EXPECT_EQ(f.IsPause(), pause) << StageFlow::Name(from);
        EXPECT_EQ(f.IsOver(), over) << StageFlow::Name(from);
    }
}

}  // namespace
}  // namespace stage
