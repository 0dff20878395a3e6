// When the two daily reminders first fire, from the instant the game goes to the background and the
// device's zone. The attendance day turns at midnight in UTC+9, so its reminder is read there first:
// tomorrow's 13:00 in UTC+9 falls on some local date, and the reminder fires at 13:00 local that
// date. The quest reminder fires at 19:00 local today, or tomorrow when today's quest is already
// taken or the evening has begun (hour above 18). Both repeat every day.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/time_zone.h"

namespace online {

struct PlannedReminder {
    int id = 0;
    std::chrono::sys_seconds first;
    std::string titleKey, textKey;  // string-table keys
};

class ReminderPlan {
public:
    static constexpr int kAttendanceId = 1, kQuestId = 2;

    static std::chrono::sys_seconds AttendanceFirst(std::chrono::system_clock::time_point now, const engine::TimeZone& zone);
    // `progress` of daily family 1: −1 once its reward is taken.
    static std::chrono::sys_seconds QuestFirst(std::chrono::system_clock::time_point now, const engine::TimeZone& zone,
                                               int progress);
    // The attendance reminder, and the quest one only when daily family 1 has progress.
    static std::vector<PlannedReminder> Plan(std::chrono::system_clock::time_point now, const engine::TimeZone& zone,
                                             std::optional<int> dailyFamily1Progress);
};

}  // namespace online
