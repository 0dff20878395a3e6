// Composition of the shared service state.
#include "server/service/server_context.h"

#include "server/service/random_tokens.h"

namespace server {

// Builds the state the services share and settles the key that signs identity proofs.
// MakeServerContext starts the cryptography library before anything else, as making a key needs
// it, then picks the proof key and passes it all to the constructor. There settings is the first
// member initialised, so the hasher, the proofs and the limiters read it after it has been moved
// in. The e-mail limiter gets half the account limit but at least 1 (5 gives 2, 1 gives 1), since
// with a limit of 0 every key would count as blocked from the start.
ServerContext::ServerContext(Settings s, Store& st, const Clock& c, GameTables t, std::string proofKey)
    : settings(std::move(s)),
      store(st),
      clock(c),
      tables(std::move(t)),
      hasher(settings.argon2_opslimit, settings.argon2_memlimit),
      proofs(std::move(proofKey), settings.identity_proof_ttl_seconds),
      authFailuresByIp(c, settings.auth_failure_limit_per_ip, settings.auth_failure_window_seconds),
      authFailuresByAccount(c, settings.auth_failure_limit, settings.auth_failure_window_seconds),
      accountFailuresByIp(c, settings.auth_failure_limit_per_ip, settings.auth_failure_window_seconds),
      accountFailuresByEmail(c, settings.auth_failure_limit / 2 > 0 ? settings.auth_failure_limit / 2 : 1,
                             settings.auth_failure_window_seconds),
      pushByIp(c, settings.push_rate_limit, settings.push_rate_window_seconds),
      couponFailuresByPlayer(c, settings.coupon_failure_limit, settings.coupon_failure_window_seconds),
      couponFailuresByIp(c, settings.coupon_failure_limit, settings.coupon_failure_window_seconds) {
    // Without a sign-in key the pointer stays null, and Google sign-in treats that as a failed
    // proof whenever proofs are required.
    if (!settings.google_signin_key.empty())
        google = std::make_unique<StandinGoogleVerifier>(settings.google_signin_key, settings.google_issuer,
                                                         settings.google_client_id);
}

base::Result<std::unique_ptr<ServerContext>> MakeServerContext(Settings settings, Store& store, const Clock& clock,
                                                                   GameTables tables) {
    if (!InitCrypto()) return base::Error{"the cryptography library cannot start"};
    std::string key = settings.identity_proof_key;
    if (key.empty()) {
        // Servers starting together on one database must all sign with the same key: the first one
        // stored wins.
        auto kept = store.KeepConfig("identity_proof_key", NewSigningKey());
        if (!kept.ok()) return base::Error{"store: cannot keep the proof key: " + kept.message()};
        key = kept.value();
    }
    return std::make_unique<ServerContext>(std::move(settings), store, clock, std::move(tables), std::move(key));
}

}  // namespace server
