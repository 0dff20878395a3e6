#include "stage/manager/stage_flow.h"

#include <array>

namespace stage {

namespace {

using State = StageFlow::State;
using Event = StageFlow::Event;

constexpr State L = State::Loading, LP = State::LoadingPaused, LC = State::LoadingCountdown, P = State::Playing,
                PA = State::Paused, C = State::CountingDown, O = State::Over, G = State::GivenUp,
                F = State::LoadFailed, X = State::Left;
// Marks a refused event.
constexpr State no = static_cast<State>(0xFF);

// Row: the state; column: the event, in the order of StageFlow::Event.
//   A pause before the play began stays before it: the countdown may even end before the loading
//   screen has gone, and then the loading end starts the music as if nothing had happened.
//   A load can fail while the loading routine runs (also after a give-up under the loading screen) or
//   when the countdown cannot bring the music back.
//   Leaving is always allowed once, whatever the stage was doing: the scene change wins.
// clang-format off
constexpr std::array<std::array<State, StageFlow::kEvents>, StageFlow::kStates> kNext{{
    //        Start  Pause  Resume  CountdownEnd  End  GiveUp  LoadFail  Leave
    /* L  */ {{P,    LP,    no,     no,           no,  G,      F,        X}},
    /* LP */ {{PA,   LP,    LC,     no,           no,  G,      F,        X}},
    /* LC */ {{C,    LP,    no,     L,            no,  G,      F,        X}},
    /* P  */ {{no,   PA,    no,     no,           O,   G,      no,       X}},
    /* PA */ {{no,   PA,    C,      no,           no,  G,      no,       X}},
    /* C  */ {{no,   PA,    no,     P,            no,  G,      F,        X}},
    /* O  */ {{no,   no,    no,     no,           no,  no,     no,       X}},
    /* G  */ {{no,   no,    no,     no,           no,  no,     F,        X}},
    /* F  */ {{no,   no,    no,     no,           no,  no,     no,       X}},
    /* X  */ {{no,   no,    no,     no,           no,  no,     no,       no}},
}};
// clang-format on

struct Flags {
    bool ready, pause, over;
};
// A give-up comes from the pause popup, so a given-up play stays paused; a failed load never began.
constexpr std::array<Flags, StageFlow::kStates> kFlags{{
    {false, false, false},  // Loading
    {false, true, false},   // LoadingPaused
    {false, true, false},   // LoadingCountdown
    {true, false, false},   // Playing
    {true, true, false},    // Paused
    {true, true, false},    // CountingDown
    {true, false, true},    // Over
    {true, true, false},    // GivenUp
    {false, false, false},  // LoadFailed
    {false, false, true},   // Left (not read: a stage that left shows the state it left from)
}};

constexpr size_t Index(State s) { return static_cast<size_t>(s); }

}  // namespace

std::optional<State> StageFlow::Next(State from, Event event) {
    const auto e = static_cast<size_t>(event);
    if (Index(from) >= kNext.size() || e >= kNext[0].size()) return std::nullopt;
    const State to = kNext[Index(from)][e];
    if (to == no) return std::nullopt;
    return to;
}

bool StageFlow::Apply(Event event) {
    const auto to = Next(state_, event);
    if (!to) return false;
    if (*to == State::Left) leftFrom_ = state_;
    state_ = *to;
    return true;
}

bool StageFlow::IsReady() const { return kFlags[Index(Shown())].ready; }
bool StageFlow::IsPause() const { return kFlags[Index(Shown())].pause; }
bool StageFlow::IsOver() const { return kFlags[Index(Shown())].over; }
bool StageFlow::IsCounting() const {
    const State s = Shown();
    return s == State::LoadingCountdown || s == State::CountingDown;
}

const char* StageFlow::Name(State s) {
    static constexpr std::array<const char*, kStates> kNames{
        "Loading", "LoadingPaused", "LoadingCountdown", "Playing",    "Paused",
        "CountingDown", "Over",     "GivenUp",          "LoadFailed", "Left"};
    return Index(s) < kNames.size() ? kNames[Index(s)] : "?";
}

const char* StageFlow::Name(Event e) {
    static constexpr std::array<const char*, kEvents> kNames{"Start",  "Pause",  "Resume",   "CountdownEnd",
                                                             "End",    "GiveUp", "LoadFail", "Leave"};
    const auto i = static_cast<size_t>(e);
    return i < kNames.size() ? kNames[i] : "?";
}

}  // namespace stage
