// Attendance.
#include "server/service/economy/attendance_service.h"

#include "server/service/dates.h"
#include "server/service/economy/grant.h"
#include "server/service/economy/periods.h"
#include "server/service/economy/player_state.h"

namespace server {
namespace {

// The quest type raised by one for each attended day, matched against the type of the quest
// families.
enum { kCheckDailyCount = 21 };

// The board's reward for attended day n: Check[n], and CheckSong[n / 21] on every 21st day.
const CheckRow* RewardOfDay(const GameTables& tables, int n) {
    // Day 20 reads Check[20], day 21 reads CheckSong[1] and day 42 reads CheckSong[2]. A day
    // without a row gives nullptr, and DailyCheck then counts the day without paying.
    const auto& table = n % 21 == 0 ? tables.checkSong : tables.check;
    const auto it = table.find(n % 21 == 0 ? n / 21 : n);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

// The stored day is what makes a repeat harmless: it is written together with the counter before
// the reward is granted, and a refused grant rolls both back. A player who never attended has an
// empty day text, which sorts before every date, so the first check passes.
Outcome<Data::PlayerWeeklyCheckInfo> DailyCheck(GameTx& tx) {
    const auto player = ReadEconomyPlayer(tx);
    if (!player.ok()) return player.refusal();
    Data::PlayerWeeklyCheckInfo answer;
    answer.Attendance = player.value().attendanceCount;
    answer.Show = DayOfYear(tx.now);
    const std::string today = FormatDay(tx.now);
    // Day texts are "yyyy-MM-dd", so text order is date order.
    if (player.value().lastAttendanceDay >= today) return answer;

    const int counter = player.value().attendanceCount + 1;
    auto r = tx.sql.Run("UPDATE player SET attendance_count = $2, last_attendance_day = $3 WHERE id = $1",
                        {tx.playerId, 0LL + counter, today});
    if (!r.ok()) return SqlRefusal(r);
    answer.Attendance = counter;
    if (const CheckRow* row = RewardOfDay(tx.ctx.tables, counter)) {
        const auto granted = Grant(tx, row->mainType, row->subType, row->value);
        if (!granted.ok()) return granted.refusal();
        // Taken from the grant and not from the board row, because a song the player already owns
        // comes back as shoes.
        answer.MainType = granted.value().kind;
        answer.SubType = granted.value().sub;
        answer.Value = granted.value().value;
    }
    if (auto q = CountQuest(tx, kCheckDailyCount, 1); !q.ok()) return q.refusal();
    return answer;
}

}  // namespace server
