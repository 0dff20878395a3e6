// Grants, payments and quest counting. Totals are computed in 64 bits and refused when they would leave
// 0..2^31-1, so a grant can never wrap a balance; the refusal rolls back the whole request.
#include "server/service/economy/grant.h"

#include <climits>

#include "server/service/economy/quest_book.h"

namespace server {
namespace {

using Data::ERRORCODE;

// Changes a player's goods, experience and songs, and moves the quest counters that follow. Grant
// picks a path by kind: goods and experience read the player column, compute the new total, write
// it and add a ledger row, while a song gets an ownership row, or becomes shoes if already owned.
// CountQuest is called from these paths and by other services, and applies the period resets
// before it adds anything. Nothing is undone here: a refusal midway leaves earlier writes to the
// caller's rollback, so callers must pass each refusal on.
enum RewardType { kNone = 0, kGoldShoes = 1, kShoes = 2, kMusic = 3, kRainbowShoes = 4, kPP = 5, kExp = 7 };
// Compared with the type of a family's first quest row. These are the counters fed from this unit;
// other callers of CountQuest pass numbers of their own.
enum QuestType { kLevelUpCount = 11, kUnlockSongCount = 22, kShoesGetCount = 23, kShoesUsedCount = 24 };

// The player column of a goods kind; nullptr for kinds that are no goods.
const char* GoodsColumn(int kind) {
    switch (kind) {
        case kGoldShoes: return "gold_shoes";
        case kShoes: return "shoes";
        case kRainbowShoes: return "rainbow_shoes";
        case kPP: return "pp";
        case kExp: return "total_exp";
        default: return nullptr;
    }
}

// The balance is the total after the change. A song has no total, so GrantSong records value 1 and
// balance 1.
Outcome<Nothing> Ledger(GameTx& tx, int kind, const std::string& sub, int value, long long balance) {
    auto r = tx.sql.Run(
        "INSERT INTO goods_ledger (player_id, request_kind, reward_type, sub_type, value, balance, at) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7)",
        {tx.playerId, static_cast<long long>(tx.kind), 0LL + kind, sub, 0LL + value, balance, tx.now});
    if (!r.ok()) return SqlRefusal(r, ERRORCODE::DB_INSERTFail);
    return Nothing{};
}

// A column name cannot be a bound parameter, so it is joined into the statement. Pass only fixed
// names, as the callers here do, and no text from a request.
Outcome<long long> ReadColumn(GameTx& tx, const std::string& column) {
    auto r = tx.sql.Run("SELECT " + column + " FROM player WHERE id = $1", {tx.playerId});
    if (!r.ok()) return SqlRefusal(r);
    if (r.value().empty()) return Refuse(ERRORCODE::DB_UPDATEFail);
    return r.value().Int(0, 0);
}

Outcome<Nothing> WriteColumn(GameTx& tx, const std::string& column, long long total) {
    auto r = tx.sql.Run("UPDATE player SET " + column + " = $2 WHERE id = $1", {tx.playerId, total});
    if (!r.ok()) return SqlRefusal(r);
    if (r.value().changed != 1) return Refuse(ERRORCODE::DB_UPDATEFail);
    return Nothing{};
}

// The kind must be one that GoodsColumn knows, because a null column cannot become the std::string
// that ReadColumn takes.
Outcome<Granted> GrantGoods(GameTx& tx, int kind, int value) {
    const char* column = GoodsColumn(kind);
    const auto current = ReadColumn(tx, column);
    if (!current.ok()) return current.refusal();
    const long long total = current.value() + value;
    // A balance of 30 with a payment of 50 gives -20 and is refused; 2147483600 plus 100 passes
    // 2147483647 and is refused too.
    if (total < 0 || total > INT_MAX) return Refuse(ERRORCODE::DB_UPDATEFail);
    if (auto w = WriteColumn(tx, column, total); !w.ok()) return w.refusal();
    if (auto l = Ledger(tx, kind, "", value, total); !l.ok()) return l.refusal();
    if (kind == kShoes && value > 0)
        if (auto q = CountQuest(tx, kShoesGetCount, value); !q.ok()) return q.refusal();
    // A payment of 50 arrives as -50 and counts as 50 shoes used. Negating cannot overflow: the
    // smallest int would have made the total negative and been refused above.
    if (kind == kShoes && value < 0)
        if (auto q = CountQuest(tx, kShoesUsedCount, -value); !q.ok()) return q.refusal();
    return Granted{kind, "", value, false};
}

Outcome<Granted> GrantExp(GameTx& tx, int value) {
    // Experience cannot be taken away, unlike goods, where a negative value is a payment.
    if (value < 0) return Refuse(ERRORCODE::DB_UPDATEFail);
    const auto current = ReadColumn(tx, "total_exp");
    if (!current.ok()) return current.refusal();
    long long total = current.value() + value;
    // Beyond the last row neither side could name a level.
    const auto& curve = tx.ctx.tables.exp;
    // With a last row at 1000, a player at 990 who earns 50 stops at 999, which still lies below
    // that row.
    if (!curve.empty() && total > curve.back().totalExp - 1LL) total = curve.back().totalExp - 1LL;
    // A player already beyond the cap, for instance after the table shrank, keeps the total and
    // gains 0.
    if (total < current.value()) total = current.value();
    if (total > INT_MAX) return Refuse(ERRORCODE::DB_UPDATEFail);
    if (auto w = WriteColumn(tx, "total_exp", total); !w.ok()) return w.refusal();
    // The ledger and the answer carry what was really added, 9 in the case of 990 plus 50, not
    // what was asked for.
    const int added = static_cast<int>(total - current.value());
    if (auto l = Ledger(tx, kExp, "", added, total); !l.ok()) return l.refusal();
    // Adds 1 however many levels the grant crosses.
    if (LevelOf(tx.ctx.tables, static_cast<int>(total)) > LevelOf(tx.ctx.tables, static_cast<int>(current.value())))
        if (auto q = CountQuest(tx, kLevelUpCount, 1); !q.ok()) return q.refusal();
    return Granted{kExp, "", added, false};
}

Outcome<Granted> GrantSong(GameTx& tx, const std::string& song, int value) {
    if (!tx.ctx.tables.FindSong(song)) return Refuse(ERRORCODE::DB_UPDATEFail);
    auto owned = tx.sql.Run("SELECT 1 FROM unlocked_song WHERE player_id = $1 AND song = $2", {tx.playerId, song});
    if (!owned.ok()) return SqlRefusal(owned);
    if (!owned.value().empty()) {
        // Going through GrantGoods gives the replacement shoes their own ledger row and lets them
        // count for the shoes-collected quests.
        auto shoes = GrantGoods(tx, kShoes, tx.ctx.settings.duplicate_song_shoes);
        if (!shoes.ok()) return shoes;
        // Callers read this flag to choose the answer; CheckCoupon sends a different packet for
        // it.
        shoes.value().duplicateSong = true;
        return shoes;
    }
    auto r = tx.sql.Run("INSERT INTO unlocked_song (player_id, song, source, at) VALUES ($1, $2, $3, $4)",
                        {tx.playerId, song, static_cast<long long>(tx.kind), tx.now});
    if (!r.ok()) return SqlRefusal(r, ERRORCODE::DB_INSERTFail);
    if (auto l = Ledger(tx, kMusic, song, 1, 1); !l.ok()) return l.refusal();
    if (auto q = CountQuest(tx, kUnlockSongCount, 1); !q.ok()) return q.refusal();
    return Granted{kMusic, song, value, false};
}

}  // namespace

Outcome<Granted> Grant(GameTx& tx, int kind, const std::string& sub, int value) {
    switch (kind) {
        case kNone: return Granted{};
        case kGoldShoes:
        case kShoes:
        case kRainbowShoes:
        case kPP:
            // Zero goods succeed without a write, a ledger row or a quest count.
            if (value == 0) return Granted{kind, "", 0, false};
            return GrantGoods(tx, kind, value);
        case kExp: return GrantExp(tx, value);
        case kMusic: return GrantSong(tx, sub, value);
        default: return Refuse(ERRORCODE::DB_UPDATEFail);
    }
}

Outcome<Nothing> CountQuest(GameTx& tx, int questType, int by) {
    if (by <= 0) return Nothing{};
    // Must come before the count: progress added to an entry of a past period would be deleted by
    // the next reset.
    if (auto reset = ApplyQuestResets(tx); !reset.ok()) return reset.refusal();
    for (const QuestFamily& family : QuestFamilies(tx.ctx.tables)) {
        // A family without an entry starts one at its first row's id; an existing entry keeps its
        // quest id and only the amount moves. With by 5, amounts above 2147483642 become
        // 2147483647.
        if (family.type() != questType) continue;
        // A taken quest stays taken; a counter stops at the int32 limit rather than wrapping.
        auto r = tx.sql.Run(
            "INSERT INTO quest_progress (player_id, kind, family, quest_id, amount) VALUES ($1, $2, $3, $4, $5) "
            "ON CONFLICT (player_id, kind, family) DO UPDATE SET amount = CASE WHEN quest_progress.amount > $6 "
            "THEN $7 ELSE quest_progress.amount + $5 END WHERE quest_progress.amount <> -1",
            {tx.playerId, 0LL + family.kind, 0LL + family.family, 0LL + family.rows.front()->id, 0LL + by,
             static_cast<long long>(INT_MAX) - by, static_cast<long long>(INT_MAX)});
        if (!r.ok()) return SqlRefusal(r);
    }
    return Nothing{};
}

// Relies on rows sorted by rising totalExp. With level 1 at 100 and level 2 at 250, 99 gives level
// 1, 100 gives level 2, and 250 or more falls through to the last level.
int LevelOf(const GameTables& tables, int totalExp) {
    for (const auto& row : tables.exp)
        if (row.totalExp > totalExp) return row.level;
    return tables.exp.empty() ? 1 : tables.exp.back().level;
}

}  // namespace server
