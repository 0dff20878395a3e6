// What a play end grants, all through Grant: experience (exp per level by grade x the chart level,
// capped by Grant), shoes by grade, the SSS reward (once per chart, with the item and grade SSS), and
// the drop of a completed play; and the quest counters the play itself raises (shoes, songs and level
// rises are counted by Grant).
#pragma once

#include "online/protocol/answer_records.h"
#include "server/service/economy/grant.h"
#include "server/service/play/play_dice.h"
#include "server/service/play/play_end_state.h"
#include "server/service/play/play_grade.h"

namespace server {

struct PlayRewards {
    int addShoes = 0;
    int sssReward = 0;  // gold shoes
    Granted drop;       // kind 0 = no drop
    bool granted = false;  // anything changed the player's goods or experience
};

// `completed`: Result 1 and not voided (only those drop).
// `sssRewardHeld`: the chart's SSS reward was already given.
Outcome<PlayRewards> GrantPlayRewards(GameTx& tx, const StartedPlay& play, SongGrade grade, bool completed,
                                      bool sssRewardHeld, int totalExpBefore, PlayDice& dice);

// PlayClearCount for every play, the counter of its grade (A and above), SSS on a single chart of
// level 1..30 as type 100 + level, and GameOverCount for a play broken off.
Outcome<Nothing> CountPlayQuests(GameTx& tx, const StartedPlay& play, SongGrade grade, bool brokenOff);

}  // namespace server
