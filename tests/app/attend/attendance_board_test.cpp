// The attendance board's rules over the player's counter: which day is today's, which rows the days of
// its cycle read, the count label and the hide-today mark.
#include <gtest/gtest.h>

#include "app/attend/attendance_board.h"
#include "online/game/my_info.h"

namespace {

using app::AttendanceBoard;
using Row = AttendanceBoard::Row;

TEST(AttendanceBoard, TheCounterGivesTodayTheCycleAndTheRowsOfItsDays) {
    struct Case {
        int counter;
        int today, cycle;
        Row day5, day21;
        const char* count;
    } cases[] = {
        {1, 1, 1, {false, 5}, {true, 1}, "01"},
        {20, 20, 1, {false, 5}, {true, 1}, "20"},
        {21, 21, 1, {false, 5}, {true, 1}, "21"},   // the song day closes the first cycle
        {22, 1, 2, {false, 26}, {true, 2}, "01"},   // the second cycle reads the next rows
        {42, 21, 2, {false, 26}, {true, 2}, "21"},
        {43, 1, 3, {false, 47}, {true, 3}, "01"},
        {0, 21, 1, {false, 5}, {true, 1}, "21"},    // before any check the counter reads as a full board
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        online::MyInfo info;
        info.set_Attendance(c.counter);
        EXPECT_EQ(info.Attendance(), c.today);
        EXPECT_EQ(info.AttendanceCycle(), c.cycle);
        EXPECT_EQ(AttendanceBoard::RowOf(5, info.AttendanceCycle()), c.day5);
        EXPECT_EQ(AttendanceBoard::RowOf(21, info.AttendanceCycle()), c.day21);
        EXPECT_EQ(AttendanceBoard::CountText(info.Attendance()), c.count);
        // Every day up to today is marked, none after it.
        for (int day = 1; day <= AttendanceBoard::kDays; ++day) EXPECT_EQ(AttendanceBoard::Marked(day, c.today), day <= c.today) << day;
    }
}

TEST(AttendanceBoard, TheHideMarkHidesOnlyTheBoardOfItsOwnDay) {
    EXPECT_EQ(AttendanceBoard::HideMark(true, 69), 69);
    EXPECT_EQ(AttendanceBoard::HideMark(false, 69), 0);
    struct Case {
        int mark, reported;
        bool hidden;
    } cases[] = {
        {69, 69, true},
        {0, 69, false},   // switched off: shown again
        {68, 69, false},  // yesterday's mark: today's board shows
        {0, 0, false},    // nothing reported yet
    };
    for (const Case& c : cases) EXPECT_EQ(AttendanceBoard::Hidden(c.mark, c.reported), c.hidden) << c.mark << " " << c.reported;
}

}  // namespace
