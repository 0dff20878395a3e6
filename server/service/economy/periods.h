// The economy's clock periods, all in UTC: a day is a calendar date, a week starts on Monday 00:00 and
// a month on its first day 00:00. Each is named by its start in Unix seconds.
#pragma once

namespace server {

long long DayStart(long long unixSeconds);
long long NextDayStart(long long unixSeconds);
long long WeekStart(long long unixSeconds);
long long NextWeekStart(long long unixSeconds);
long long MonthStart(long long unixSeconds);
long long NextMonthStart(long long unixSeconds);
// 1 for 1 January .. 366 for 31 December of a leap year.
int DayOfYear(long long unixSeconds);

}  // namespace server
