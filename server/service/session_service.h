// Session checks for every endpoint that needs one: the player is found by the envelope's Key (its
// game id) and the SKey must be the current session key, compared in constant time. Failures count
// per IP and per account; a key at its limit is refused without a lookup.
#pragma once

#include <string>

#include "server/service/outcome.h"
#include "server/service/server_context.h"

namespace server {

// The session's player; Unauthorized (6) for an empty or unknown Key, Different_SKey (12) for a key
// that is not current or a session idle for too long.
Outcome<PlayerRow> Authenticate(ServerContext& ctx, const std::string& key, int skey, const std::string& ip);

}  // namespace server
