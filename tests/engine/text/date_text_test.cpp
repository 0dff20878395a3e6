/*
 * Pins how UTC date-time texts are read and written and how hour:minute texts are read. Expected
 * instants are built from calendar fields by At, apart from the parser, so a misread text cannot
 * agree with itself. A refused text shows up as an empty result. Only the last check of the
 * writing test joins both directions.
 */
#include "engine/text/date_text.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

using namespace std::chrono;

// Does no range checks: the clock part is simply added to the day, so hour 24 would land on the
// next day.
sys_seconds At(int y, unsigned m, unsigned d, int h, int mi, int s) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

TEST(DateText, ReadsTheServerLayoutAsUtc) {
    const struct {
        const char* text;
        // Finer than a second for the fraction rows. Seven digits, .1234567, are expected as
        // 123456 µs: cut, since rounding would give 123457.
        system_clock::time_point time;
    } cases[] = {
        {"2025-03-01 15:00:00", At(2025, 3, 1, 15, 0, 0)},
        {"2025-03-01T15:00:00", At(2025, 3, 1, 15, 0, 0)},
        {"2025-03-01T15:00:00Z", At(2025, 3, 1, 15, 0, 0)},
        {"2025-03-01 15:00:00.250", At(2025, 3, 1, 15, 0, 0) + milliseconds{250}},
        {"2025-03-01 15:00:00.1234567Z", At(2025, 3, 1, 15, 0, 0) + microseconds{123456}},
        {"2024-02-29 23:59:59", At(2024, 2, 29, 23, 59, 59)},
        {"2000-01-01 00:00:00", At(2000, 1, 1, 0, 0, 0)},
        {"2099-12-31 23:59:59", At(2099, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        const auto read = ParseUtcDateTime(c.text);
        // Ends the test at the first refused text, before the empty result could be dereferenced
        // below.
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(*read, c.time) << c.text;
    }
}

TEST(DateText, RefusesAnythingElse) {
    // 31 April and 29 February 2025 pass any check of single fields, so the reader must know month
    // lengths and leap years.
    const char* bad[] = {"",
                         "2025-03-01",
                         "2025-02-29 00:00:00",  // not a leap year
                         "2025-04-31 00:00:00",
                         "2025-13-01 00:00:00",
                         "2025-00-10 00:00:00",
                         "2025-03-01 24:00:00",
                         "2025-03-01 15:60:00",
                         "2025-03-01 15:00:00+09:00",
                         "2025/03/01 15:00:00",
                         "2025-3-1 15:00:00",
                         "2025-03-01 15:00:00 ",
                         " 2025-03-01 15:00:00",
                         "2025-03-01 15:00:00.",
                         "2025-03-01 15:00:00ZZ",
                         "2025-03-01x15:00:00"};
    for (const char* text : bad) EXPECT_FALSE(ParseUtcDateTime(text).has_value()) << text;
}

TEST(DateText, WritesWholeSecondsAndReadsItsOwnText) {
    EXPECT_EQ(FormatUtcDateTime(At(2026, 1, 2, 3, 4, 5) + milliseconds{999}), "2026-01-02 03:04:05");
    EXPECT_EQ(FormatUtcDateTime(At(1999, 12, 31, 23, 59, 59)), "1999-12-31 23:59:59");
    // A whole second on purpose: the written text drops fractions, so a finer time would not come
    // back equal.
    const auto time = At(2028, 2, 29, 12, 0, 1);
    EXPECT_EQ(ParseUtcDateTime(FormatUtcDateTime(time)), system_clock::time_point(time));
}

// The hour may have one digit, the minutes need two: "2:00" reads, "2:0" does not.
TEST(DateText, ClockTimesOfTheMaintenanceWindow) {
    const struct {
        const char* text;
        int minutes;  // −1: refused
    } cases[] = {{"23:30", 23 * 60 + 30}, {"2:00", 120}, {"02:00", 120}, {"0:00", 0}, {"23:59", 1439},
                 {"24:00", -1},           {"12:60", -1}, {"2:0", -1},    {"123:00", -1}, {"", -1},
                 {"ab:cd", -1},           {" 2:00", -1}};
    for (const auto& c : cases) {
        const auto read = ParseClockTime(c.text);
        // −1 cannot be mistaken for a time, as accepted readings run from 0 to 1439 minutes.
        EXPECT_EQ(read ? static_cast<int>(read->count()) : -1, c.minutes) << c.text;
    }
}

}  // namespace
}  // namespace engine
