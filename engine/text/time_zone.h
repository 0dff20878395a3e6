// A time zone as its offset from UTC at each instant: a fixed offset (the server's UTC+9, UTC
// itself), which needs no zone database, or the device's own zone, which follows its summer time.
#pragma once

#include <chrono>
#include <optional>

namespace engine {

class TimeZone {
public:
    static TimeZone Fixed(std::chrono::minutes offset) { return TimeZone(offset); }
    static TimeZone Utc() { return TimeZone(std::chrono::minutes{0}); }
    // The process's zone (TZ, else the system's) through the C library, read at each use.
    static TimeZone Device() { return TimeZone(std::nullopt); }

    // Local minus UTC at `time`.
    std::chrono::seconds OffsetAt(std::chrono::system_clock::time_point time) const;
    // The wall-clock reading at `time`, seconds rounded down.
    std::chrono::local_seconds ToLocal(std::chrono::system_clock::time_point time) const;
    // The instant at which the wall clock reads `local`. A reading skipped by a summer-time jump
    // takes the offset from before the jump; a reading that occurs twice gives the first.
    std::chrono::sys_seconds ToUtc(std::chrono::local_seconds local) const;

private:
    explicit TimeZone(std::optional<std::chrono::minutes> fixed) : fixed_(fixed) {}
    std::optional<std::chrono::minutes> fixed_;
};

}  // namespace engine
