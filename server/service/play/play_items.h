// The play items granted at a play start and their price, from the Cheer rows only: kind 0 miss
// defence, 1 luck rise, 2 SSS reward. A count is clamped to 0 .. the number of rows of its kind (the
// game's own largest count), and n items cost Cheer[kind][n].PP, the price of n items, not n prices.
#pragma once

#include "online/protocol/request_records.h"
#include "server/config/game_tables.h"

namespace server {

struct PlayItems {
    int m = 0;
    int l = 0;
    int s = 0;
    long long price = 0;
};

// `sssRewardHeld`: the chart's SSS reward is already the player's, so the SSS item could not pay and
// is not sold.
PlayItems GrantPlayItems(const GameTables& tables, const Data::SendPlayStart& request, bool sssRewardHeld);

// The Cheer row of `count` items of `kind`, or null for 0 or a count without a row.
const CheerRow* CheerFor(const GameTables& tables, int kind, int count);

}  // namespace server
