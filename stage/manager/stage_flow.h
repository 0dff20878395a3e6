// Where a stage is in its life, from loading to leaving, and the only moves between those places. The
// stage manager asks the flow before it acts on a button, the loading screen or the end of the music,
// and reads the three flags every stage component checks (ready, paused, over) from it.
#pragma once

#include <cstdint>
#include <optional>

namespace stage {

class StageFlow {
public:
    enum class State : uint8_t {
        Loading,           // the loading routine runs, or the loading screen is still up
        LoadingPaused,     // paused before the play began (the app went to the background)
        LoadingCountdown,  // the resume countdown runs before the play began
        Playing,
        Paused,        // the pause popup is up
        CountingDown,  // the resume countdown runs
        Over,          // cleared or broken: the end effects and the result
        GivenUp,       // the failed animation, then song select; nothing is sent
        LoadFailed,    // the chart, the pads or the music did not load: the error popup, then song select
        Left,          // the scene change has been asked for
    };
    enum class Event : uint8_t {
        Start,         // the loading screen has gone after a good load
        Pause,         // the pause button or the app going to the background
        Resume,        // the countdown starts
        CountdownEnd,  // the countdown reached 0 and the music is back
        End,           // the music ended or the life ran out
        GiveUp,
        LoadFail,
        Leave,
    };
    static constexpr int kStates = static_cast<int>(State::Left) + 1;
    static constexpr int kEvents = static_cast<int>(Event::Leave) + 1;

    // Where `event` leads from `from`; nothing when it is refused there.
    static std::optional<State> Next(State from, Event event);

    State state() const { return state_; }
    bool Allows(Event event) const { return Next(state_, event).has_value(); }
    // Moves on and returns true, or returns false and stays.
    bool Apply(Event event);

    // The play has begun. A stage that has left keeps the flags of the state it left from.
    bool IsReady() const;
    bool IsPause() const;
    // Cleared or broken: nothing more is judged.
    bool IsOver() const;
    bool IsCounting() const;
    // The stage is or was (before it left) in `s`.
    bool Was(State s) const { return state_ == s || (state_ == State::Left && leftFrom_ == s); }

    static const char* Name(State s);
    static const char* Name(Event e);

private:
    // The state that decides the flags: the one the stage left from, once it has left.
    State Shown() const { return state_ == State::Left ? leftFrom_ : state_; }
    State state_ = State::Loading;
    State leftFrom_ = State::Loading;
};

}  // namespace stage
