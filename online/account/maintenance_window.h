// The maintenance window as the player reads it: the server gives its start and end as "H:mm" in its
// own zone (UTC+9); they are shown in the device's zone, with its whole offset (zones of half and
// quarter hours included), wrapped into the day.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/time_zone.h"

namespace online {

struct MaintenanceTimes {
    int startHour = 0, startMinute = 0, endHour = 0, endMinute = 0;
    friend bool operator==(const MaintenanceTimes&, const MaintenanceTimes&) = default;
};

class MaintenanceWindow {
public:
    static constexpr std::chrono::hours kServerOffset{9};

    // "H:mm" or "HH:mm" as minutes from midnight; nothing for anything else.
    static std::optional<std::chrono::minutes> ReadClockTime(std::string_view text);
    // Both times moved from the server's zone into `local` as it stands at `now`; nothing when either
    // time cannot be read.
    static std::optional<MaintenanceTimes> Local(std::string_view start, std::string_view end, const engine::TimeZone& local,
                                                 std::chrono::system_clock::time_point now);
    // The "Checking" text ({0}:{1:00} - {2}:{3:00}) filled with the times.
    static std::string Message(const std::string& pattern, const MaintenanceTimes& times);
};

}  // namespace online
