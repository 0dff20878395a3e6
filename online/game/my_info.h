// The signed-in player's profile and goods. Level and in-level experience follow the total through the
// experience table.
#pragma once

#include <array>
#include <string>

#include "online/game/player_records.h"

namespace online {

struct MyInfo {
    static constexpr int MaxAttendanceCount = 21;

    std::string strNick;
    std::string NickUID;
    int GameID_Number = -1;  // -1 while nobody is signed in
    std::array<int, 4> Goods{};  // by Data::GOODS
    int Level = 0;
    int TotalExp = 0;
    int Exp = 0;
    int Post = -1;
    int nAttendance = 0;
    std::string strLastPlayDate;
    TimePoint LimitAdsDateTime1{};
    TimePoint LimitAdsDateTime2{};

    // Signed out: no id, no goods, no level; the tag and the ad dates stay.
    void Clear();
    void Set(const std::string& nick, const std::string& tag, int idNumber, const std::array<int, 4>& goods,
             int totalExp, int post, int attendance);
    // Level and Exp from the experience table; a total past the table's end leaves both as they were.
    void SetTotalExp(int total);

    // The day within the 21-day cycle, 1..21 (a counter of 0 reads as 21).
    int Attendance() const;
    void set_Attendance(int value) { nAttendance = value; }
    // Which 21-day cycle the counter is in, from 1.
    int AttendanceCycle() const;
};

}  // namespace online
