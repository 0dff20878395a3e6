// Item clamps and prices.
#include "server/service/play/play_items.h"

#include <algorithm>

namespace server {
namespace {

// Limits requested item counts to the rows of their kind and adds up the price. With 5 rows, a
// request for 8 becomes 5 and a negative one becomes 0.
int Clamp(const GameTables& tables, int kind, int count) {
    const int rows = static_cast<int>(tables.cheers[kind].size());
    return std::clamp(count, 0, rows);
}

}  // namespace

const CheerRow* CheerFor(const GameTables& tables, int kind, int count) {
    if (kind < 0 || kind > 2 || count <= 0) return nullptr;
    const auto& rows = tables.cheers[kind];
    // Rows are found by position: count 3 reads index 2, whose pp is the price of all three.
    return static_cast<std::size_t>(count) <= rows.size() ? &rows[static_cast<std::size_t>(count) - 1] : nullptr;
}

PlayItems GrantPlayItems(const GameTables& tables, const Data::SendPlayStart& request, bool sssRewardHeld) {
    PlayItems items;
    items.m = Clamp(tables, 0, request.MissDefence);
    items.l = Clamp(tables, 1, request.LuckRise);
    items.s = sssRewardHeld ? 0 : Clamp(tables, 2, request.SSSReward);
    const int counts[3] = {items.m, items.l, items.s};
    for (int kind = 0; kind < 3; ++kind)
        if (const CheerRow* row = CheerFor(tables, kind, counts[kind])) items.price += row->pp;
    return items;
}

}  // namespace server
