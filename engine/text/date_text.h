// The server's date texts: "yyyy-MM-dd HH:mm:ss" in UTC with no zone designator (a "T" in place of
// the space, a fraction of a second and a trailing "Z" are read too), and its "H:mm" clock times.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Nothing when the text is not exactly one such date or names no real instant ("2025-02-29",
// "24:00:00"); fraction digits beyond microseconds are dropped.
std::optional<std::chrono::system_clock::time_point> ParseUtcDateTime(std::string_view text);
// "yyyy-MM-dd HH:mm:ss", the fraction of a second dropped (rounded down).
std::string FormatUtcDateTime(std::chrono::system_clock::time_point time);

// "H:mm" or "HH:mm" (hours 0–23, minutes 0–59) as the time since midnight.
std::optional<std::chrono::minutes> ParseClockTime(std::string_view text);

}  // namespace engine
