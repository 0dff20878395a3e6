// The one road by which goods, experience and songs reach a player or leave: every reward, payment,
// drop and refund of every endpoint goes through Grant, inside the request's transaction, and Grant
// feeds the quest counters that follow from it.
#pragma once

#include <string>

#include "server/service/game_tx.h"

namespace server {

// What a grant gave after the duplicate-song rule: an owned song becomes shoes.
struct Granted {
    int kind = 0;  // REWARD_TYPE
    std::string sub;
    int value = 0;
    bool duplicateSong = false;
};

// Applies REWARD_TYPE `kind` with `value` (a payment is a negative value; the caller has checked the
// balance). 1 gold shoes, 2 shoes, 4 rainbow shoes, 5 PP, 7 exp (capped), 3 the song `sub`; 0 gives
// nothing. A kind outside these, a song that is not in the table, or a total that would leave int32
// is refused with DB_UPDATEFail, and the caller's transaction rolls back.
Outcome<Granted> Grant(GameTx& tx, int kind, const std::string& sub, int value);

// Raises by `by` the progress of every quest family (daily, weekly, achievement) whose type is
// `questType`; a taken quest (progress -1) never changes. Store failures come back as refusals.
Outcome<Nothing> CountQuest(GameTx& tx, int questType, int by = 1);

// The player's level for a total experience: the Level of the first exp row whose TotalExp is above it.
int LevelOf(const GameTables& tables, int totalExp);

}  // namespace server
