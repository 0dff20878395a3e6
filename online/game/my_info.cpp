// The profile's operations; the level curve is the experience table of the game tables.
#include "online/game/my_info.h"

#include "content/db_mgr.h"

namespace online {

// Keeps the player's profile and works out what follows from its raw counters. Set fills it at
// once and sends the experience through SetTotalExp, which keeps Level and Exp in step with the
// total, while Clear zeroes all three directly.
void MyInfo::Clear() {
    GameID_Number = -1;
    strNick.clear();
    Goods = {};
    nAttendance = 0;
    Level = 0;
    TotalExp = 0;
    Exp = 0;
    Post = -1;
    strLastPlayDate.clear();
}

void MyInfo::Set(const std::string& nick, const std::string& tag, int idNumber, const std::array<int, 4>& goods,
                 int totalExp, int post, int attendance) {
    strNick = nick;
    NickUID = tag;
    GameID_Number = idNumber;
    Goods = goods;
    SetTotalExp(totalExp);
    Post = post;
    nAttendance = attendance;
}

void MyInfo::SetTotalExp(int total) {
    TotalExp = total;
    content::DBMgr::Ins().GetLevelExp(total, Level, Exp);
}

// Day 22 reads as 1 and day 42 as 21.
int MyInfo::Attendance() const {
    const int day = nAttendance % MaxAttendanceCount;
    return day == 0 ? MaxAttendanceCount : day;
}

// Rounds up: 21 is still cycle 1, 22 starts cycle 2 and 42 ends it.
int MyInfo::AttendanceCycle() const {
    if (nAttendance >= -(MaxAttendanceCount - 1) && nAttendance <= MaxAttendanceCount - 1) return 1;
    return nAttendance / MaxAttendanceCount + (nAttendance % MaxAttendanceCount != 0 ? 1 : 0);
}

}  // namespace online
