// The daily attendance check: the first check of a UTC day raises the counter of attended days (missed
// days never reset it) and pays that day's board reward, day n of the board reading row n, and every
// 21st day the song of its cycle. A second check the same day changes nothing and pays nothing, so the
// game may send it again.
#pragma once

#include "online/protocol/answer_records.h"
#include "server/service/game_tx.h"

namespace server {

Outcome<Data::PlayerWeeklyCheckInfo> DailyCheck(GameTx& tx);

}  // namespace server
