// The server's date texts: "yyyy-MM-dd HH:mm:ss" in UTC (a "T" in place of the space, fractional
// seconds and a trailing "Z" are accepted too).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "online/game/player_records.h"

namespace online {

std::optional<TimePoint> ParseServerDate(std::string_view text);
std::string FormatServerDate(TimePoint time);

}  // namespace online
