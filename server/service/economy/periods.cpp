// Calendar arithmetic on std::chrono's proleptic Gregorian calendar.
#include "server/service/economy/periods.h"

#include <chrono>

namespace server {
namespace {

using namespace std::chrono;

// floor rounds towards the past, so times before 1970 also land on their own day: second -1
// belongs to 31 December 1969.
sys_days Day(long long unixSeconds) { return floor<days>(sys_seconds{seconds{unixSeconds}}); }
long long Seconds(sys_days day) { return duration_cast<seconds>(day.time_since_epoch()).count(); }

}  // namespace

long long DayStart(long long unixSeconds) { return Seconds(Day(unixSeconds)); }

long long NextDayStart(long long unixSeconds) { return Seconds(Day(unixSeconds) + days{1}); }

long long WeekStart(long long unixSeconds) {
    const sys_days day = Day(unixSeconds);
    // Days since the last Monday: Monday 0 .. Sunday 6.
    const unsigned sinceMonday = (weekday{day}.c_encoding() + 6) % 7;
    // Second 0 was a Thursday: (4 + 6) % 7 = 3 days back gives Monday 29 December 1969.
    return Seconds(day - days{sinceMonday});
}

// A fixed length works because UTC days in Unix time all have 86400 seconds.
long long NextWeekStart(long long unixSeconds) { return WeekStart(unixSeconds) + 7 * 86400LL; }

long long MonthStart(long long unixSeconds) {
    const year_month_day ymd{Day(unixSeconds)};
    return Seconds(sys_days{ymd.year() / ymd.month() / 1});
}

long long NextMonthStart(long long unixSeconds) {
    const year_month_day ymd{Day(unixSeconds)};
    // The month is added before a day is chosen, so 31 January cannot turn into an invalid date,
    // and December carries into January of the next year.
    return Seconds(sys_days{(ymd.year() / ymd.month() + months{1}) / 1});
}

int DayOfYear(long long unixSeconds) {
    const sys_days day = Day(unixSeconds);
    const year_month_day ymd{day};
    // The difference counts from 0, hence the + 1: 1 March is day 61 in a leap year and day 60
    // otherwise.
    return static_cast<int>((day - sys_days{ymd.year() / January / 1}).count()) + 1;
}

}  // namespace server
