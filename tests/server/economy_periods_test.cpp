// The economy's periods in UTC: days, weeks from Monday, months from the first, the day of the year.
#include "server/service/economy/periods.h"

#include <gtest/gtest.h>

namespace {

// 2024-12-30 is a Monday; 2024 is a leap year.
constexpr long long kMon20241230 = 1735516800;

TEST(EconomyPeriods, DaysWeeksAndMonthsStartInUtc) {
    const struct {
        long long at;
        long long day, week, nextWeek, month, nextMonth;
        int dayOfYear;
    } cases[] = {
        // Monday 00:00 is the week's first second.
        {kMon20241230, kMon20241230, kMon20241230, kMon20241230 + 7 * 86400, 1733011200, 1735689600, 365},
        // Sunday 23:59:59 still belongs to the week that began six days before.
        {kMon20241230 - 1, kMon20241230 - 86400, kMon20241230 - 7 * 86400, kMon20241230, 1733011200, 1735689600, 364},
        // Across a year: Wednesday 2025-01-01 12:00, in the week of Monday 2024-12-30.
        {1735732800, 1735689600, kMon20241230, kMon20241230 + 7 * 86400, 1735689600, 1738368000, 1},
        // 29 February of a leap year and 31 December, day 366.
        {1709208000, 1709164800, 1708905600, 1709510400, 1706745600, 1709251200, 60},
        {1735689599, 1735603200, kMon20241230, kMon20241230 + 7 * 86400, 1733011200, 1735689600, 366},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(server::DayStart(c.at), c.day) << c.at;
        EXPECT_EQ(server::NextDayStart(c.at), c.day + 86400) << c.at;
        EXPECT_EQ(server::WeekStart(c.at), c.week) << c.at;
        EXPECT_EQ(server::NextWeekStart(c.at), c.nextWeek) << c.at;
        EXPECT_EQ(server::MonthStart(c.at), c.month) << c.at;
        EXPECT_EQ(server::NextMonthStart(c.at), c.nextMonth) << c.at;
        EXPECT_EQ(server::DayOfYear(c.at), c.dayOfYear) << c.at;
    }
}

}  // namespace
