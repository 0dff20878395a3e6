// Everything the services share for the life of the server: settings, the store, the clock, the
// tables, the password hasher, the proof keys and the failure counters. Built once by the
// composition root (or a test) and passed to each service call.
#pragma once

#include <memory>
#include <string>

#include "base/result.h"
#include "server/config/game_tables.h"
#include "server/config/settings.h"
#include "server/service/clock.h"
#include "server/service/identity_proofs.h"
#include "server/service/password_hasher.h"
#include "server/service/rate_limiter.h"
#include "server/store/store.h"

namespace server {

struct ServerContext {
    ServerContext(Settings s, Store& st, const Clock& c, GameTables t, std::string proofKey);

    Settings settings;
    Store& store;
    const Clock& clock;
    GameTables tables;
    PasswordHasher hasher;
    IdentityProofs proofs;
    std::unique_ptr<GoogleTokenVerifier> google;  // null when no sign-in key is configured
    RateLimiter authFailuresByIp;
    RateLimiter authFailuresByAccount;
    RateLimiter accountFailuresByIp;
    RateLimiter accountFailuresByEmail;
    RateLimiter pushByIp;
    RateLimiter couponFailuresByPlayer;
    RateLimiter couponFailuresByIp;
};

// Takes the proof key from the settings, or from the store (generating and keeping one on first use).
base::Result<std::unique_ptr<ServerContext>> MakeServerContext(Settings settings, Store& store, const Clock& clock,
                                                                   GameTables tables);

}  // namespace server
