// The nickname step: checking a name (reserves nothing) and setting it once. The body's
// GameIDNumber must be the session's player.
#pragma once

#include "online/protocol/answer_records.h"
#include "online/protocol/request_records.h"
#include "server/service/outcome.h"
#include "server/service/server_context.h"

namespace server {

Outcome<Nothing> CheckNickname(ServerContext& ctx, const PlayerRow& player, const Data::NickName& body);
Outcome<Data::PlayerNickName> SetNickname(ServerContext& ctx, const PlayerRow& player, const Data::NickName& body);

}  // namespace server
