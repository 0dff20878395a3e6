// The attendance board's rules: which table row a day of a cycle shows, which days are marked, the
// count label and the hide-today mark. Plain values, no scene.
#pragma once

#include <string>

namespace app {

class AttendanceBoard {
public:
    static constexpr int kDays = 21;

    // Where a day's reward comes from: the check-song table (day 21, keyed by cycle) or the check table.
    struct Row {
        bool song = false;
        int key = 0;
        bool operator==(const Row&) const = default;
    };
    // Day `day` (1..21) of cycle `cycle` (from 1): day 21 reads check-song row `cycle`, any other day
    // check row day + 21 × (cycle − 1).
    static Row RowOf(int day, int cycle);
    // Whether day `day` is marked when today reads as day `today` of the cycle (1..21): every day up to it.
    static bool Marked(int day, int today) { return day >= 1 && day <= today; }
    // The count label: today's day of the cycle in two digits.
    static std::string CountText(int today);
    // The "ShowDailyCheckDay" value for the hide-today toggle: the board's day while on, 0 while off.
    static int HideMark(bool hide, int dayOfYear) { return hide ? dayOfYear : 0; }
    // Whether the board of `reportedDay` ("DailyCheckDay") is hidden by the mark `hideMark`
    // ("ShowDailyCheckDay"): the mark is that day's and not 0.
    static bool Hidden(int hideMark, int reportedDay) { return hideMark != 0 && hideMark == reportedDay; }
};

}  // namespace app
