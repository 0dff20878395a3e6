// The clocks that components read: frame delta and game time, real time, and the fixed step's own time.
// The frame loop writes them; everything else reads. The time scale is fixed at 1: scaled and real time
// differ only in that game time stops while the app is paused and never jumps by more than the catch-up
// limit after a stall.
#pragma once

#include <cstdint>

namespace engine {

struct Clocks {
    int64_t frame = 0;        // frames begun so far; the first frame is 1
    double time = 0;          // game seconds at the current frame
    double delta = 0;         // game seconds since the previous frame
    double real_time = 0;     // seconds since the loop started, paused time included
    double real_delta = 0;
    int64_t fixed_step = 0;   // fixed steps run so far; step k runs at k / fixed_hz
    double fixed_time = 0;    // game seconds of the current (or last) fixed step
    double fixed_delta = 0;   // exactly 1 / fixed_hz
    bool in_fixed_step = false;

    // What a component means by "now": the fixed step's time inside a fixed step, else the frame's.
    double Now() const { return in_fixed_step ? fixed_time : time; }
};

}  // namespace engine
