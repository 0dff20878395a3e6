// PLAY_START: validates the chart and its playability, clamps and prices the items, pays for them and
// opens the play (replacing any open play: a play given up sends nothing, and its items are spent).
// Resends are processed again, as the game sends no request id. A player may start at most
// play_rate_limit_per_minute plays per minute (0 = no limit); the next one is refused with
// Unauthorized, like the other requests no honest game sends.
#pragma once

#include "online/protocol/answer_records.h"
#include "online/protocol/request_records.h"
#include "server/service/outcome.h"
#include "server/service/server_context.h"

namespace server {

Outcome<Data::ReceivePlayStart> StartPlay(ServerContext& ctx, const PlayerRow& player, const Data::SendPlayStart& body);

// Whether a song of this lock type needs to be owned before it is played (unknown types are free, as
// in the game).
bool NeedsOwnership(int lockType);

}  // namespace server
