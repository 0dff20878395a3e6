// The quest families of the tables and a player's place in each: families are chains of rows on one
// counter, keyed by (kind, family); a family's counter is the Type of its first row. A family without a
// stored entry stands at its first row with progress 0; progress -1 means that quest's reward is taken.
// Daily and weekly progress belongs to a period and goes back to the first rows when it ends.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "server/service/game_tx.h"

namespace server {

enum QuestKind { kDailyQuest = 0, kWeeklyQuest = 1, kAchievement = 2 };

struct QuestFamily {
    int kind = 0;
    int family = 0;
    std::vector<const QuestRow*> rows;  // file order; rows.front() is where the family starts

    int type() const { return rows.front()->type; }
    const QuestRow* Find(int id) const;
};

// Every family in table order (kind, then family as the rows list them).
std::vector<QuestFamily> QuestFamilies(const GameTables& tables);

struct QuestPlace {
    int questId = 0;
    int amount = 0;
};
using QuestPlaces = std::map<std::pair<int, int>, QuestPlace>;  // (kind, family) → stored place

// The current daily and weekly periods for `now`.
long long DailyPeriod(long long now);
long long WeeklyPeriod(long long now);

// Sends daily (weekly) families back to their first rows when the player's stored period is older
// than the current one, and stores the current periods.
Outcome<Nothing> ApplyQuestResets(GameTx& tx);

// The player's stored places, after the resets.
Outcome<QuestPlaces> ReadQuestPlaces(GameTx& tx);

// The place of a family: the stored one, or its first row with progress 0.
QuestPlace PlaceOf(const QuestPlaces& places, const QuestFamily& family);

Outcome<Nothing> WriteQuestPlace(GameTx& tx, const QuestFamily& family, const QuestPlace& place);

}  // namespace server
