// The quest rules over rows and progress.
#include "online/game/quest_rules.h"


namespace online {

// Lookups that walk a family's rows in order and return pointers into the caller's vector, valid
// only while it is unchanged. CountClaimable asks ReceiveState about each family, which picks the
// row through ShownRow.
const DB::Quest* QuestRules::FindRow(const Rows& rows, int id) {
    for (const DB::Quest& row : rows)
        if (row.ID == id) return &row;
    return nullptr;
}

const DB::Quest* QuestRules::ShownRow(const Rows& rows, int id) {
    if (id == 0) return rows.empty() ? nullptr : &rows.front();
    return FindRow(rows, id);
}

// With a target of 5, progress 4 gives 0 and progress 5 gives 1. The -1 test comes first, since a
// taken reward is no amount to compare.
int QuestRules::ReceiveState(const Rows* rows, const QuestInfo& progress) {
    if (!rows || progress.Value == -1) return -1;
    const DB::Quest* row = ShownRow(*rows, progress.Index);
    if (!row) return -1;
    return progress.Value >= row->Value ? 1 : 0;
}

int QuestRules::CountClaimable(const Families* families, const Progress& progress) {
    if (!families) return 0;
    int count = 0;
    for (const auto& [family, info] : progress) {
        const Rows* rows = families->Find(family);
        if (rows && ReceiveState(rows, info) == 1) ++count;
    }
    return count;
}

}  // namespace online
