// Calendar questions the screens ask about instants: the day of the year, the next time the wall
// clock shows a given time of day, a clock time moved between zones, a reading as text.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "engine/text/time_zone.h"

namespace engine {

// 1 for 1 January … 365, or 366 on 31 December of a leap year.
int DayOfYear(std::chrono::year_month_day date);
// The day of the year of `time` as the zone's wall clock shows it.
int DayOfYear(std::chrono::system_clock::time_point time, const TimeZone& zone);

// The first instant strictly after `after` at which the zone's wall clock shows `timeOfDay` (from
// midnight, under 24 hours): at 13:00 exactly, the next is tomorrow's 13:00.
std::chrono::sys_seconds NextLocalTime(std::chrono::system_clock::time_point after, std::chrono::minutes timeOfDay,
                                       const TimeZone& zone);

// A clock time (from midnight) read in a zone `from` hours ahead of UTC, as read in a zone `to`
// ahead, wrapped into one day: 23:30 at UTC+9 is 15:30 at UTC+1.
std::chrono::minutes ShiftClockTime(std::chrono::minutes timeOfDay, std::chrono::seconds from, std::chrono::seconds to);

// A wall-clock reading with the date library's strftime-like flags ("%Y-%m-%d %H:%M", "%j").
std::string FormatLocalTime(std::chrono::local_seconds local, std::string_view format);

}  // namespace engine
