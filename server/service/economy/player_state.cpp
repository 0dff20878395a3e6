// Reading the player's economy state.
#include "server/service/economy/player_state.h"

namespace server {

// Loads the economy columns of the player's row into one struct and answers simple questions about
// goods kinds. The struct is a snapshot: a later Grant in the same request does not change it.
Outcome<EconomyPlayer> ReadEconomyPlayer(GameTx& tx) {
    auto r = tx.sql.Run(
        "SELECT gold_shoes, shoes, rainbow_shoes, pp, total_exp, attendance_count, last_attendance_day, "
        "levelup_rewarded_level, last_login_at, prev_login_at, login_type, country FROM player WHERE id = $1",
        {tx.playerId});
    if (!r.ok()) return SqlRefusal(r);
    if (r.value().empty()) return Refuse(Data::ERRORCODE::DB_UPDATEFail);
    const SqlRows& row = r.value();
    EconomyPlayer p;
    // Cells are read by position, so the numbers here and below must follow the select list; a
    // column added in its middle shifts all after it.
    p.goods = Goods{static_cast<int>(row.Int(0, 0)), static_cast<int>(row.Int(0, 1)), static_cast<int>(row.Int(0, 2)),
                    static_cast<int>(row.Int(0, 3))};
    p.totalExp = static_cast<int>(row.Int(0, 4));
    p.attendanceCount = static_cast<int>(row.Int(0, 5));
    p.lastAttendanceDay = row.Text(0, 6);
    p.levelupRewardedLevel = static_cast<int>(row.Int(0, 7));
    p.lastLoginAt = row.Int(0, 8);
    p.prevLoginAt = row.Int(0, 9);
    p.loginType = static_cast<int>(row.Int(0, 10));
    p.country = static_cast<int>(row.Int(0, 11));
    return p;
}

// The -1 keeps a kind without a balance apart from a balance of 0.
long long Balance(const Goods& goods, int kind) {
    switch (kind) {
        case 1: return goods.goldShoes;
        case 2: return goods.shoes;
        case 4: return goods.rainbowShoes;
        case 5: return goods.pp;
        default: return -1;
    }
}

// Experience (7) and songs (3) are not goods here, although Grant accepts both.
bool IsGoodsKind(int kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 5; }

}  // namespace server
