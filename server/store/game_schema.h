// The schema steps of the game endpoints' tables, in the SQL both backends run (see sql_session.h:
// INTEGER, BIGINT and TEXT columns; "id INTEGER PRIMARY KEY" is a generated id). Each step is one
// migration: never edit a released step, add a new one. Such an id is either always generated or
// always given: PostgreSQL's identity does not move past ids inserted by hand, as SQLite's row id does.
// INTEGER is 32 bits on PostgreSQL; ids, times and sums are BIGINT.
#pragma once

#include <string_view>

namespace server {

// Goods ledger, unlocked songs, quest progress, shop purchases, coupon redemptions, ad state, event
// claims, stored answers for resends, and the player's quest periods.
std::string_view EconomySchema();
// Open plays, the play log, personal and world bests, song totals, SSS rewards.
std::string_view PlaySchema();

}  // namespace server
