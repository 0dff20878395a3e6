// The phase is bracketed: each reading (counter, ticks, counter) bounds the ticks' origin from both
// sides, and a turn of the tick count between readings closes the bracket to the readings' spacing.
#include "engine/input/sdl_event_clock.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

namespace engine {

void SdlEventClock::Calibrate() {
    phase_.reset();
    frequency_ = SDL_GetPerformanceFrequency();
    if (frequency_ < 1000 || frequency_ % 1000 != 0) return;
    const uint64_t per_tick = frequency_ / 1000;
    // ticks = floor((counter - origin) / per_tick)  =>  origin in (c1 - (t + 1) per_tick, c2 - t per_tick].
    uint64_t lo = 0, hi = std::numeric_limits<uint64_t>::max();
    const uint64_t give_up = SDL_GetPerformanceCounter() + 3 * per_tick;
    uint64_t last_tick = SDL_GetTicks64();
    int turns = 0;
    for (;;) {
        const uint64_t c1 = SDL_GetPerformanceCounter();
        const uint64_t t = SDL_GetTicks64();
        const uint64_t c2 = SDL_GetPerformanceCounter();
        if (c1 < (t + 1) * per_tick || c2 < t * per_tick) return;  // the ticks do not follow this counter
        lo = std::max(lo, c1 - (t + 1) * per_tick);
        hi = std::min(hi, c2 - t * per_tick);
        // Inconsistent: the origin moved (rarely, the twice-a-second switch), or another clock.
        if (lo > hi) return;
        if (t != last_tick && ++turns >= 2) break;
        last_tick = t;
        if (c2 > give_up) break;
    }
    if (hi - lo > per_tick / 10) return;  // no tighter than a tenth of a tick: not worth trusting
    phase_ = (lo + (hi - lo) / 2) % per_tick;
}

SdlEventClock::Reading SdlEventClock::Read() const {
    Reading r;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const uint64_t c1 = SDL_GetPerformanceCounter();
        r.ticks = SDL_GetTicks64();
        const uint64_t c2 = SDL_GetPerformanceCounter();
        r.counter = c1;
        // A tick that turned between the counter readings leaves it open which one `ticks` is.
        if (!phase_ || IntoTick(c2) >= IntoTick(c1)) break;
    }
    return r;
}

double SdlEventClock::AgeOf(uint32_t timestamp, const Reading& now) const {
    // The 32-bit difference survives the wrap of SDL's 32-bit stamps after 49 days.
    const uint32_t back = static_cast<uint32_t>(now.ticks) - timestamp;
    if (back > 1000) return 0;  // queued after the reading (the difference went negative), or stale
    double age = back / 1000.0;
    if (phase_) age += static_cast<double>(IntoTick(now.counter)) / static_cast<double>(frequency_) - 0.0005;
    return std::clamp(age, 0.0, 1.0);
}

}  // namespace engine
