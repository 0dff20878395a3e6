// The server's UTC date texts, read and written by the engine's date text facility.
#include "online/game/server_date.h"

#include "engine/text/date_text.h"

namespace online {

std::optional<TimePoint> ParseServerDate(std::string_view text) { return engine::ParseUtcDateTime(text); }

std::string FormatServerDate(TimePoint time) { return engine::FormatUtcDateTime(time); }

}  // namespace online
