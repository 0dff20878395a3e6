// Date formatting on the proleptic Gregorian calendar in UTC (std::chrono, no time-zone database).
#include "server/service/dates.h"

#include <chrono>
#include <cstdio>

namespace server {
namespace {

// Turns Unix seconds into zero-padded UTC text: Split does the calendar arithmetic and the two
// formatters print its fields. The fixed widths make four-digit years sort as text in time order.
struct Parts {
    int year, month, day, hour, minute, second;
};

Parts Split(long long unixSeconds) {
    using namespace std::chrono;
    const sys_seconds t{seconds{unixSeconds}};
    // floor rounds down rather than toward zero, which keeps times before the epoch right: -1
    // falls on day -1 and leaves 86399 seconds, or 23:59:59.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{t - day};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), int(hms.hours().count()),
            int(hms.minutes().count()), int(hms.seconds().count())};
}

}  // namespace

std::string FormatDateTime(long long unixSeconds) {
    const Parts p = Split(unixSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    return text;
}

std::string FormatDay(long long unixSeconds) {
    const Parts p = Split(unixSeconds);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day);
    return text;
}

}  // namespace server
