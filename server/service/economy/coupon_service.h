// Coupons: a 16-character code of [A-Z0-9] pays its reward once per player, within its validity window
// and its global number of redemptions. A song the player already owns is paid as shoes and answered
// as a shoe refund (kind 28), which the game adds to its goods. Failed codes are counted per player and
// per address; past the limit, codes are refused without being looked up.
#pragma once

#include <string>

#include "online/protocol/envelope.h"
#include "online/protocol/request_records.h"
#include "server/service/game_tx.h"

namespace server {

Outcome<Data::RecvPacket> CheckCoupon(GameTx& tx, const Data::CheckCouponRequest& body, const std::string& bodyHash,
                                      const std::string& ip);

}  // namespace server
