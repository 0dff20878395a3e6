// MY_BEST_SCORE and GET_MY_SSS_REWARD_LIST: the player's records, read only. The body's GameIDNumber
// must be the session's player. A song the tables do not hold is answered with an empty record, not
// a refusal, because the game asks on every song change while the player browses.
#pragma once

#include "online/protocol/answer_records.h"
#include "online/protocol/request_records.h"
#include "server/service/outcome.h"
#include "server/service/server_context.h"

namespace server {

// One entry per chart of the song with a best of the player (type, then level), and the song's world
// best: the highest song total with its holder.
Outcome<Data::BestScore> MyBestScore(ServerContext& ctx, const PlayerRow& player, const Data::SendBestScore& body);

// One entry per chart whose SSS reward the player has received.
Outcome<Data::GetSSSRewardList> SssRewardList(ServerContext& ctx, const PlayerRow& player,
                                              const Data::GameIDNumberRequest& body);

}  // namespace server
