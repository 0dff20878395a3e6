// The shop: purchases of table rows for goods, with per-row limits per week (from Monday 00:00 UTC),
// per month (from day 1) or per account (never reset), and the list of the player's purchases in
// each limited row's current period. Prices and rewards come from the tables only.
#pragma once

#include "online/protocol/answer_records.h"
#include "online/protocol/request_records.h"
#include "server/service/game_tx.h"

namespace server {

// The date shown for limits that never reset.
inline constexpr const char* kNeverResets = "2099-12-31 23:59:59";

Outcome<Data::ReceiveLimitBuyShop> LimitBuyShop(GameTx& tx);
Outcome<Data::ReceiveBuyShop> BuyShop(GameTx& tx, const Data::SendBuyShop& body);

}  // namespace server
