// The quest rules the game state and the quest screen share, over the quest table's rows and the
// player's progress: which row a family is on, whether its reward can be claimed, how many of a kind
// can, and the claim order of the screen's list.
#pragma once

#include <map>
#include <vector>

#include "content/ordered_map.h"
#include "content/quest.h"
#include "online/game/player_records.h"

namespace online {

class QuestRules {
public:
    using Rows = std::vector<DB::Quest>;
    using Families = Utility::OrderedMap<std::int32_t, Rows>;
    using Progress = std::map<int, QuestInfo>;

    // The row with that id in the family, or null.
    static const DB::Quest* FindRow(const Rows& rows, int id);
    // The row a family shows: the one its progress names, or the first row for id 0 (a family with no
    // progress yet); null for an empty family or an id the family lacks.
    static const DB::Quest* ShownRow(const Rows& rows, int id);
    // 1 claimable (progress at or past the current row's target), 0 in progress, -1 taken, or no such
    // family (null rows) or row.
    static int ReceiveState(const Rows* rows, const QuestInfo& progress);
    // The claimable families of one kind: never more than there are families, 0 once all are claimed.
    // Families the table lacks count nothing.
    static int CountClaimable(const Families* families, const Progress& progress);
    // The list order of the quest screen: x before y when x's state is greater (claimable, then in
    // progress, then taken). A strict weak order, so a stable sort keeps the table order within a state.
    static bool Compare(int xState, int yState) { return xState > yState; }
};

}  // namespace online
