/*
 * Checks the step between UTC instants and the wall clock of a zone: day of the year, the next
 * occurrence of a time of day, shifted clock times and conversion both ways. Expected values are
 * mostly written as UTC texts and go through the date_text functions, so those must work for these
 * results to mean anything. Fixed offsets cover the plain arithmetic; the fixture at the end swaps
 * the process's TZ to bring in summer time.
 */
#include "engine/text/local_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/text/date_text.h"

namespace engine {
namespace {

using namespace std::chrono;

// value() throws on a text that does not parse, so a mistyped row fails instead of testing some
// other time.
system_clock::time_point Utc(const char* text) { return ParseUtcDateTime(text).value(); }

const TimeZone kSeoul = TimeZone::Fixed(hours{9});

TEST(LocalTime, DayOfYearAcrossYearsAndLeapDays) {
    const struct {
        year_month_day date;
        int day;
    } cases[] = {{2025y / January / 1, 1},   {2025y / February / 28, 59}, {2025y / March / 1, 60},
                 {2024y / March / 1, 61},    {2024y / February / 29, 60}, {2025y / December / 31, 365},
                 {2024y / December / 31, 366}, {2000y / December / 31, 366}, {2100y / December / 31, 365}};
    for (const auto& c : cases) EXPECT_EQ(DayOfYear(c.date), c.day) << static_cast<int>(c.date.year());
    // The day is the one the zone's wall clock shows.
    EXPECT_EQ(DayOfYear(Utc("2025-12-31 20:00:00"), TimeZone::Utc()), 365);
    // 20:00 UTC plus 9 hours is 05:00 on 1 January 2026.
    EXPECT_EQ(DayOfYear(Utc("2025-12-31 20:00:00"), kSeoul), 1);
    // 03:00 UTC less 5 hours is 22:00 on 31 December 2024, the 366th day of a leap year.
    EXPECT_EQ(DayOfYear(Utc("2025-01-01 03:00:00"), TimeZone::Fixed(hours{-5})), 366);
}

// A reading equal to now counts as past: half a second before 13:00 the answer is today, at
// exactly 13:00 it is tomorrow.
TEST(LocalTime, NextReadingOfATimeOfDayIsStrictlyLater) {
    const struct {
        const char* now;  // UTC
        // On Seoul's clock, so 13 here appears as 04:00 in the UTC result.
        int hour;
        const char* next;  // UTC
    } cases[] = {
        {"2025-05-10 11:30:00", 13, "2025-05-11 04:00:00"},  // 20:30 in Seoul: tomorrow 13:00
        {"2025-05-10 11:30:00", 19, "2025-05-11 10:00:00"},  // and tomorrow 19:00
        {"2025-05-10 01:00:00", 19, "2025-05-10 10:00:00"},  // 10:00: today 19:00
        {"2025-05-10 04:00:00", 13, "2025-05-11 04:00:00"},  // exactly 13:00: tomorrow
        {"2025-05-10 03:59:59.500", 13, "2025-05-10 04:00:00"},
        {"2025-05-10 04:00:00.001", 13, "2025-05-11 04:00:00"},
        {"2025-05-09 15:00:00", 13, "2025-05-10 04:00:00"},  // local midnight
        {"2025-12-31 11:00:00", 13, "2026-01-01 04:00:00"},  // year end
        {"2025-04-30 11:00:00", 13, "2025-05-01 04:00:00"},  // month end
        {"2024-02-28 11:00:00", 13, "2024-02-29 04:00:00"},  // leap day
        {"2025-02-28 11:00:00", 13, "2025-03-01 04:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatUtcDateTime(NextLocalTime(Utc(c.now), hours{c.hour}, kSeoul)), c.next) << c.now << " " << c.hour;
    EXPECT_EQ(FormatUtcDateTime(NextLocalTime(Utc("2025-05-10 12:00:00"), hours{13}, TimeZone::Utc())),
              "2025-05-10 13:00:00");
}

TEST(LocalTime, MaintenanceWindowSeenFromOtherZones) {
    const struct {
        int offsetHours;
        int startHour, startMinute, endHour, endMinute;
    } cases[] = {{9, 23, 30, 2, 0}, {1, 15, 30, 18, 0}, {-5, 9, 30, 12, 0}, {0, 14, 30, 17, 0}};
    const auto start = *ParseClockTime("23:30"), end = *ParseClockTime("2:00");
    for (const auto& c : cases) {
        const auto to = hours{c.offsetHours};
        // Only a time of day is kept, so the result wraps at midnight: 2:00 at +9 is 17:00 at
        // offset 0, on the day before.
        EXPECT_EQ(ShiftClockTime(start, hours{9}, to), hours{c.startHour} + minutes{c.startMinute}) << c.offsetHours;
        EXPECT_EQ(ShiftClockTime(end, hours{9}, to), hours{c.endHour} + minutes{c.endMinute}) << c.offsetHours;
    }
    // 00:30 − 9:00 + 5:30 = −3:00, which wraps to 21:00.
    EXPECT_EQ(ShiftClockTime(minutes{30}, hours{9}, minutes{330}), hours{21});  // half-hour zones
}

TEST(LocalTime, FixedZonesShowAndReadTheirWallClock) {
    const auto time = Utc("2025-12-31 15:30:45.900");
    EXPECT_EQ(FormatLocalTime(kSeoul.ToLocal(time), "%Y-%m-%d %H:%M:%S"), "2026-01-01 00:30:45");
    EXPECT_EQ(FormatLocalTime(kSeoul.ToLocal(time), "%j"), "001");
    EXPECT_EQ(kSeoul.OffsetAt(time), hours{9});
    // The round trip loses the .900, hence the floor on the expected side.
    EXPECT_EQ(kSeoul.ToUtc(kSeoul.ToLocal(time)), floor<seconds>(time));
}

// The device zone follows the process's TZ; a POSIX rule text needs no zone database.
class DeviceZone : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // POSIX offsets count westward, so -1 is UTC+1. Summer time runs from the last Sunday of
        // March to the last Sunday of October, ending at 03:00 summer time.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library take up the changed variable.
        tzset();
    }
    void TearDown() override {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Empty means TZ was not set at all, which TearDown restores by unsetting it; a set but empty
    // TZ is kept apart from that.
    std::optional<std::string> saved_;
};

TEST_F(DeviceZone, FollowsSummerTime) {
    const TimeZone zone = TimeZone::Device();
    EXPECT_EQ(zone.OffsetAt(Utc("2025-01-15 12:00:00")), hours{1});
    EXPECT_EQ(zone.OffsetAt(Utc("2025-07-15 12:00:00")), hours{2});
    // The clocks go forward at 02:00 on 30 March: the evening before, 13:00 next day is in summer time.
    EXPECT_EQ(FormatUtcDateTime(NextLocalTime(Utc("2025-03-29 19:00:00"), hours{13}, zone)), "2025-03-30 11:00:00");
    // 21:00 summer time now, but 13:00 next day falls after the change back, at +1: 12:00 UTC, not
    // 11:00.
    EXPECT_EQ(FormatUtcDateTime(NextLocalTime(Utc("2025-10-25 19:00:00"), hours{13}, zone)), "2025-10-26 12:00:00");

    // Borrows the UTC parser to spell a wall-clock reading: the same count of seconds is
    // relabelled as local time, with no offset applied.
    const auto reading = [](const char* text) {
        return local_seconds{ParseUtcDateTime(text)->time_since_epoch() / seconds{1} * seconds{1}};
    };
    // 02:30 does not exist that day; it is read with the offset from before the change, +1.
    EXPECT_EQ(FormatUtcDateTime(zone.ToUtc(reading("2025-03-30 02:30:00"))), "2025-03-30 01:30:00");  // skipped
    // The first 02:30 is still at +2, giving 00:30 UTC; the second would be 01:30.
    EXPECT_EQ(FormatUtcDateTime(zone.ToUtc(reading("2025-10-26 02:30:00"))), "2025-10-26 00:30:00");  // twice: first
    EXPECT_EQ(FormatUtcDateTime(zone.ToUtc(reading("2025-07-01 12:00:00"))), "2025-07-01 10:00:00");
}

}  // namespace
}  // namespace engine
