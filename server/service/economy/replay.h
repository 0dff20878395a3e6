// Stored answers for resends. The game re-posts a byte-identical envelope after a transport failure and
// the envelope has no request id, so for each state-changing kind the last successful answer is kept
// with a hash of its body, per player and kind, inside the request's transaction. Each kind decides
// from its own state whether an identical body is that resend (and replays) or a new request.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "online/protocol/envelope.h"
#include "server/service/game_tx.h"

namespace server {

// A hex digest of a request body (its strJson text).
std::string BodyHash(std::string_view body);

struct StoredAnswer {
    Data::RecvPacket answer;
    long long at = 0;  // when it was stored
};

// The last answer stored for the player and tx.kind when it was stored for this body hash.
Outcome<std::optional<StoredAnswer>> FindReplay(GameTx& tx, const std::string& bodyHash);

// Keeps `answer` as the last answer of the player and tx.kind, replacing the one before.
Outcome<Nothing> KeepReplay(GameTx& tx, const std::string& bodyHash, const Data::RecvPacket& answer);

}  // namespace server
