// Calendar arithmetic on the standard calendar types; text through the date library.
#include "engine/text/local_time.h"

#include <date/date.h>

namespace engine {

int DayOfYear(std::chrono::year_month_day date) {
    using namespace std::chrono;
    const sys_days first{date.year() / January / 1};
    return static_cast<int>((sys_days{date} - first).count()) + 1;
}

int DayOfYear(std::chrono::system_clock::time_point time, const TimeZone& zone) {
    using namespace std::chrono;
    const local_days day = floor<days>(zone.ToLocal(time));
    return DayOfYear(year_month_day{sys_days{day.time_since_epoch()}});
}

std::chrono::sys_seconds NextLocalTime(std::chrono::system_clock::time_point after, std::chrono::minutes timeOfDay,
                                       const TimeZone& zone) {
    using namespace std::chrono;
    const local_seconds now = zone.ToLocal(after);
    local_days day = floor<days>(now);
    // Try today, then the following days (a summer-time jump can make a reading land at or before
    // `after`, so the loop checks instants, not readings).
    for (int i = 0; i < 3; ++i, day += days{1}) {
        const sys_seconds at = zone.ToUtc(day + timeOfDay);
        if (at > after) return at;
    }
    return zone.ToUtc(day + timeOfDay);
}

std::chrono::minutes ShiftClockTime(std::chrono::minutes timeOfDay, std::chrono::seconds from, std::chrono::seconds to) {
    using namespace std::chrono;
    const auto shifted = duration_cast<minutes>(timeOfDay - from + to).count() % (24 * 60);
    return minutes{shifted < 0 ? shifted + 24 * 60 : shifted};
}

std::string FormatLocalTime(std::chrono::local_seconds local, std::string_view format) {
    return date::format(std::string(format).c_str(), date::local_seconds{local.time_since_epoch()});
}

}  // namespace engine
