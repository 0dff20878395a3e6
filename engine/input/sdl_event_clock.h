// When an SDL event happened, as an age at the moment the events are polled. SDL stamps each event
// with its millisecond tick count when it is queued (also when another thread pushes it). Its ticks
// follow its high-resolution counter, but whole milliseconds are counted from its start in a way that
// rounds down for part of each second and up for the rest, so the ticks' origin on the counter moves
// by a millisecond twice a second; where a millisecond begins on the counter (the phase) stays put.
// Knowing that phase, an event's age is the whole ticks back from the poll plus how far the poll is
// into its own tick, less half a tick: the event is placed in the middle of its millisecond (±0.5 ms)
// instead of anywhere within a millisecond either side (±1 ms).
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class SdlEventClock {
public:
    // SDL's counter and tick count at one instant (no tick turned between the two readings).
    struct Reading {
        uint64_t counter = 0;
        uint64_t ticks = 0;
    };

    // Finds the counter's phase of SDL's ticks by watching the tick count turn over (under 3 ms of
    // spinning); call after SDL_Init. Where the ticks do not follow the counter, ages are whole ticks.
    void Calibrate();
    Reading Read() const;

    // The age in seconds of an event stamped `timestamp` (SDL ticks, ms), at reading `now`: never
    // negative (an event queued after the reading is new) and 0 when older than a second (a stale
    // event is taken as new rather than thrown back past the steps already run).
    double AgeOf(uint32_t timestamp, const Reading& now) const;

    // For tests: a tick begins at counter readings phase + k * frequency / 1000 (nullopt: ticks only).
    void set_phase(std::optional<uint64_t> phase, uint64_t frequency) {
        phase_ = phase;
        frequency_ = frequency;
    }
    std::optional<uint64_t> phase() const { return phase_; }

private:
    // How far into its tick the counter reading is, in counter units.
    uint64_t IntoTick(uint64_t counter) const { return (counter + frequency_ / 1000 - *phase_) % (frequency_ / 1000); }

    std::optional<uint64_t> phase_;
    uint64_t frequency_ = 1000;
};

}  // namespace engine
