// Session checks.
#include "server/service/session_service.h"

#include "server/service/random_tokens.h"

namespace server {

// Turns a request's key and session key into its player, checking limits before the lookups they
// guard: the IP first, then the account once the key has named one. The fail lambda counts a wrong
// credential against the IP, and against the account when it is known. Store errors, blocked
// requests and idle sessions are refused without being counted.
Outcome<PlayerRow> Authenticate(ServerContext& ctx, const std::string& key, int skey, const std::string& ip) {
    using Data::ERRORCODE;
    if (ctx.authFailuresByIp.Blocked(ip)) return Refuse(ERRORCODE::Unauthorized);
    auto fail = [&](ERRORCODE code, const std::string& account) -> Refusal {
        ctx.authFailuresByIp.Record(ip);
        if (!account.empty()) ctx.authFailuresByAccount.Record(account);
        return Refuse(code);
    };
    if (key.empty() || key.size() > 64) return fail(ERRORCODE::Unauthorized, {});
    auto player = ctx.store.FindPlayerByGameId(key);
    if (!player.ok()) return StoreRefusal(player.code());
    if (!player.value()) return fail(ERRORCODE::Unauthorized, {});
    const std::string account = std::to_string(player.value()->id);
    if (ctx.authFailuresByAccount.Blocked(account)) return Refuse(ERRORCODE::Different_SKey);

    auto session = ctx.store.FindSession(player.value()->id);
    if (!session.ok()) return StoreRefusal(session.code());
    // A key of 0 is refused outright, as NewSessionKey starts at 1.
    if (!session.value() || skey == 0 || !ConstantTimeEquals(session.value()->skey, skey))
        return fail(ERRORCODE::Different_SKey, account);
    const long long now = ctx.clock.Now();
    // The cast makes the product 64-bit, so a large number of days cannot overflow int.
    if (now - session.value()->lastSeenAt > static_cast<long long>(ctx.settings.session_idle_days) * 86400)
        return Refuse(ERRORCODE::Different_SKey);
    // Writing on every request would serialise readers for nothing; a minute's precision is plenty.
    if (now - session.value()->lastSeenAt >= 60) (void)ctx.store.TouchSession(player.value()->id, now);
    return *player.value();
}

}  // namespace server
