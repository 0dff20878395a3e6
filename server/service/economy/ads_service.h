// Reward ads 1 and 2: each pays its configured goods, then cools down, with an optional cap of grants
// per UTC day. A request during the cooldown is refused with the next-free date, which the game
// adopts. An identical resend shortly after a grant, while that grant's cooldown runs, gets the same
// answer again instead of a refusal.
#pragma once

#include "online/protocol/answer_records.h"
#include "online/protocol/envelope.h"
#include "server/service/game_tx.h"

namespace server {

// The date a player who never watched an ad is told: long past.
inline constexpr const char* kNeverWatched = "2000-01-01 00:00:00";

Outcome<Data::FreeAdsInfo> CheckAds(GameTx& tx);

// `ad` is 1 or 2; `bodyHash` is the hash of the request body (for resends).
Outcome<Data::RecvPacket> WatchAd(GameTx& tx, int ad, const std::string& bodyHash);

}  // namespace server
