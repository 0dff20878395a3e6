// Quest families and their lazy resets.
#include "server/service/economy/quest_book.h"

#include "server/service/economy/periods.h"

namespace server {

// Groups the quest table into families and stores where a player stands in each. Resets are lazy:
// nothing runs at midnight, and ReadQuestPlaces calls ApplyQuestResets before it reads, as
// counting does before it adds. PlaceOf then fills in families that have no entry, so callers
// should use it rather than search the map and expect a hit.
const QuestRow* QuestFamily::Find(int id) const {
    for (const QuestRow* row : rows)
        if (row->id == id) return row;
    return nullptr;
}

// The families point into tables.quests, so the tables must outlive them unchanged. Each family is
// created together with its first row, which is why rows.front() can be used without a check.
std::vector<QuestFamily> QuestFamilies(const GameTables& tables) {
    std::vector<QuestFamily> out;
    // Holds positions, not pointers, because a growing vector moves its elements.
    std::map<std::pair<int, int>, std::size_t> at;
    for (const QuestRow& row : tables.quests) {
        const auto key = std::make_pair(row.kind, row.family);
        auto it = at.find(key);
        if (it == at.end()) {
            it = at.emplace(key, out.size()).first;
            out.push_back(QuestFamily{row.kind, row.family, {}});
        }
        out[it->second].rows.push_back(&row);
    }
    return out;
}

long long DailyPeriod(long long now) { return DayStart(now); }
long long WeeklyPeriod(long long now) { return WeekStart(now); }

// Cheap to call several times in a request: after the first call the stored periods are current
// and the rest return early.
Outcome<Nothing> ApplyQuestResets(GameTx& tx) {
    auto stored = tx.sql.Run("SELECT quest_daily_period, quest_weekly_period FROM player WHERE id = $1", {tx.playerId});
    if (!stored.ok()) return SqlRefusal(stored);
    if (stored.value().empty()) return Refuse(Data::ERRORCODE::DB_UPDATEFail);
    const long long daily = DailyPeriod(tx.now), weekly = WeeklyPeriod(tx.now);
    // Periods are start times, so an older one is simply smaller. A stored period later than the
    // current one causes no reset.
    const bool dailyOld = stored.value().Int(0, 0) < daily, weeklyOld = stored.value().Int(0, 1) < weekly;
    if (!dailyOld && !weeklyOld) return Nothing{};
    // No entry means the first row with progress 0, so a reset is a delete.
    if (dailyOld) {
        // Removes the whole kind, taken quests (-1) included, so they can be earned again.
        // Achievements are not touched.
        auto r = tx.sql.Run("DELETE FROM quest_progress WHERE player_id = $1 AND kind = $2", {tx.playerId, 0LL + kDailyQuest});
        if (!r.ok()) return SqlRefusal(r);
    }
    if (weeklyOld) {
        auto r = tx.sql.Run("DELETE FROM quest_progress WHERE player_id = $1 AND kind = $2", {tx.playerId, 0LL + kWeeklyQuest});
        if (!r.ok()) return SqlRefusal(r);
    }
    // Without this the next call would delete the progress made since the reset.
    auto r = tx.sql.Run("UPDATE player SET quest_daily_period = $2, quest_weekly_period = $3 WHERE id = $1",
                        {tx.playerId, daily, weekly});
    if (!r.ok()) return SqlRefusal(r);
    return Nothing{};
}

Outcome<QuestPlaces> ReadQuestPlaces(GameTx& tx) {
    if (auto reset = ApplyQuestResets(tx); !reset.ok()) return reset.refusal();
    auto rows = tx.sql.Run("SELECT kind, family, quest_id, amount FROM quest_progress WHERE player_id = $1", {tx.playerId});
    if (!rows.ok()) return SqlRefusal(rows);
    QuestPlaces places;
    for (std::size_t i = 0; i < rows.value().size(); ++i)
        places[{static_cast<int>(rows.value().Int(i, 0)), static_cast<int>(rows.value().Int(i, 1))}] =
            QuestPlace{static_cast<int>(rows.value().Int(i, 2)), static_cast<int>(rows.value().Int(i, 3))};
    return places;
}

QuestPlace PlaceOf(const QuestPlaces& places, const QuestFamily& family) {
    const auto it = places.find({family.kind, family.family});
    if (it != places.end()) return it->second;
    // The same start that CountQuest gives a family when it inserts the first entry.
    return QuestPlace{family.rows.front()->id, 0};
}

// Replaces quest and amount outright, even a taken -1, which CountQuest leaves alone.
Outcome<Nothing> WriteQuestPlace(GameTx& tx, const QuestFamily& family, const QuestPlace& place) {
    auto r = tx.sql.Run(
        "INSERT INTO quest_progress (player_id, kind, family, quest_id, amount) VALUES ($1, $2, $3, $4, $5) "
        "ON CONFLICT (player_id, kind, family) DO UPDATE SET quest_id = excluded.quest_id, amount = excluded.amount",
        {tx.playerId, 0LL + family.kind, 0LL + family.family, 0LL + place.questId, 0LL + place.amount});
    if (!r.ok()) return SqlRefusal(r);
    return Nothing{};
}

}  // namespace server
