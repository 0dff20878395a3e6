/*
 * Maps a day and cycle to its reward row and formats the day count.
 */
#include "app/attend/attendance_board.h"

#include "engine/text/number_format.h"

namespace app {

AttendanceBoard::Row AttendanceBoard::RowOf(int day, int cycle) {
    if (day == kDays) return {true, cycle};
    // Day 3 of cycle 2 reads row 3 + 42 − 21 = 24.
    return {false, day + kDays * cycle - kDays};
}

std::string AttendanceBoard::CountText(int today) { return engine::FormatNumber(today, "00"); }

}  // namespace app
