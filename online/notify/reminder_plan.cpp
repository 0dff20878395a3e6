// Readings are local_seconds (wall-clock times); the zone turns the chosen reading back into an instant.
#include "online/notify/reminder_plan.h"

namespace online {
namespace {

using namespace std::chrono;

constexpr hours kAttendanceZone{9};
constexpr hours kAttendanceHour{13}, kQuestHour{19};
constexpr int kLastAfternoonHour = 18;

// Subtracting the floored day leaves 0 to 23 whole hours; floor rounds down even before 1970, so
// the result is never negative.
int HourOf(local_seconds reading) { return static_cast<int>(floor<hours>(reading - floor<days>(reading)).count()); }

}  // namespace

sys_seconds ReminderPlan::AttendanceFirst(system_clock::time_point now, const engine::TimeZone& zone) {
    const local_seconds there = engine::TimeZone::Fixed(kAttendanceZone).ToLocal(now);
    const local_seconds here = zone.ToLocal(now);
    // A zone whose offset has seconds (old local mean times) keeps them, 0..59.
    const auto seconds = ((here - there).count() % 60 + 60) % 60;
    // Example with zone UTC-5 at 20:00 UTC on 1 May: there is 05:00 on 2 May, here is 15:00 on 1
    // May. Adding 24 - 5 = 19 hours and then 13 gives 23:00 on 2 May, so the reminder falls on 2
    // May.
    const local_seconds aim = here + hours{24 - HourOf(there)} + kAttendanceHour + std::chrono::seconds{seconds};
    // Only the date of aim counts; flooring drops its time of day.
    return zone.ToUtc(floor<days>(aim) + kAttendanceHour);
}

sys_seconds ReminderPlan::QuestFirst(system_clock::time_point now, const engine::TimeZone& zone, int progress) {
    local_seconds day = zone.ToLocal(now);
    // 18:59 still plans today, 19:00 plans tomorrow. The day is added to the local reading, so a
    // clock change overnight leaves the reminder at 19:00.
    if (progress == -1 || HourOf(day) > kLastAfternoonHour) day += days{1};
    return zone.ToUtc(floor<days>(day) + kQuestHour);
}

std::vector<PlannedReminder> ReminderPlan::Plan(system_clock::time_point now, const engine::TimeZone& zone,
                                                std::optional<int> dailyFamily1Progress) {
    std::vector<PlannedReminder> plan;
    plan.push_back({kAttendanceId, AttendanceFirst(now, zone), "DailyCheckPushTitle", "DailyCheckPushDesc"});
    // Tests presence, not value: a progress of 0 still plans the quest reminder.
    if (dailyFamily1Progress)
        plan.push_back({kQuestId, QuestFirst(now, zone, *dailyFamily1Progress), "QuestPushTitle", "QuestPushDesc"});
    return plan;
}

}  // namespace online
