#include "online/notify/reminder_plan.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/text/date_text.h"

namespace {

using namespace std::chrono;

// A local reading "yyyy-MM-dd HH:mm:ss" in a zone `offset` ahead of UTC, as the instant.
sys_seconds At(const char* local, minutes offset) {
    return floor<seconds>(*engine::ParseUtcDateTime(local)) - offset;
}

std::string Local(sys_seconds instant, minutes offset) { return engine::FormatUtcDateTime(instant + offset); }

TEST(ReminderPlan, FirstTimesFollowTheLocalClockTheAttendanceDayAndTheQuestState) {
    struct Case {
        const char* now;  // local
        int offsetMinutes;
        std::optional<int> progress;  // daily family 1
        const char* attendance;       // local
        const char* quest;            // local, nullptr = none
    };
    const Case cases[] = {
        // In the attendance zone itself: always tomorrow 13:00.
        {"2027-01-02 20:30:00", 540, 3, "2027-01-03 13:00:00", "2027-01-03 19:00:00"},   // evening: quest tomorrow
        {"2027-01-02 10:00:00", 540, 3, "2027-01-03 13:00:00", "2027-01-02 19:00:00"},   // in progress: today
        {"2027-01-02 18:59:59", 540, 0, "2027-01-03 13:00:00", "2027-01-02 19:00:00"},   // hour 18 is not above 18
        {"2027-01-02 19:00:00", 540, 0, "2027-01-03 13:00:00", "2027-01-03 19:00:00"},
        {"2027-01-02 10:00:00", 540, -1, "2027-01-03 13:00:00", "2027-01-03 19:00:00"},  // taken: tomorrow
        {"2027-01-02 00:30:00", 540, std::nullopt, "2027-01-03 13:00:00", nullptr},      // no family 1
        {"2027-12-31 23:59:59", 540, 1, "2028-01-01 13:00:00", "2028-01-01 19:00:00"},   // over the year's end
        // Elsewhere the date of tomorrow's 13:00 in UTC+9, read on the local clock, decides.
        {"2027-01-02 10:00:00", 0, 1, "2027-01-03 13:00:00", "2027-01-02 19:00:00"},    // UTC+9 19:00 → 3rd 04:00 UTC
        {"2027-01-02 16:00:00", 0, 1, "2027-01-04 13:00:00", "2027-01-02 19:00:00"},    // UTC+9 already the 3rd
        {"2027-01-02 05:30:00", -600, 1, "2027-01-03 13:00:00", "2027-01-02 19:00:00"}, // UTC−10, 4th 13:00+9 → 3rd
        {"2027-01-02 23:00:00", 330, 1, "2027-01-04 13:00:00", "2027-01-03 19:00:00"},  // UTC+5:30
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " at UTC" + std::to_string(c.offsetMinutes) + "min");
        const minutes offset{c.offsetMinutes};
        const engine::TimeZone zone = engine::TimeZone::Fixed(offset);
        const auto plan = online::ReminderPlan::Plan(At(c.now, offset), zone, c.progress);
        ASSERT_EQ(plan.size(), c.quest ? 2u : 1u);
        EXPECT_EQ(plan[0].id, 1);
        EXPECT_EQ(plan[0].titleKey, "DailyCheckPushTitle");
        EXPECT_EQ(plan[0].textKey, "DailyCheckPushDesc");
        EXPECT_EQ(Local(plan[0].first, offset), c.attendance);
        if (!c.quest) continue;
        EXPECT_EQ(plan[1].id, 2);
        EXPECT_EQ(plan[1].titleKey, "QuestPushTitle");
        EXPECT_EQ(plan[1].textKey, "QuestPushDesc");
        EXPECT_EQ(Local(plan[1].first, offset), c.quest);
    }
}

TEST(ReminderPlan, TheFirstTimeIsAlwaysAhead) {
    // Every hour of two days in zones from UTC−12 to UTC+14: neither reminder is ever in the past.
    for (int zoneHours = -12; zoneHours <= 14; ++zoneHours)
        for (int hour = 0; hour < 48; ++hour) {
            const engine::TimeZone zone = engine::TimeZone::Fixed(hours{zoneHours});
            const sys_seconds now = At("2027-03-01 00:17:00", hours{zoneHours}) + hours{hour};
            for (int progress : {-1, 0}) {
                SCOPED_TRACE(std::to_string(zoneHours) + "h zone, hour " + std::to_string(hour));
                for (const auto& r : online::ReminderPlan::Plan(now, zone, progress)) {
                    EXPECT_GT(r.first, now);
                    EXPECT_LE(r.first - now, hours{72});
                }
            }
        }
}

}  // namespace
