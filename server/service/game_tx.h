// One game request's transaction: the player's lock, the store session, the clock read once, and the
// request kind (for the goods ledger). Every game endpoint that reads or changes a player runs its
// rules inside InPlayerTransaction: a refusal rolls back everything, an answer commits.
#pragma once

#include <functional>
#include <optional>

#include "online/protocol/protocol_data.h"
#include "server/service/outcome.h"
#include "server/service/server_context.h"
#include "server/store/sql_session.h"

namespace server {

struct GameTx {
    SqlSession& sql;
    ServerContext& ctx;
    long long playerId;
    long long now;  // Unix seconds, UTC
    Data::PROTOCOLDATA kind;
};

// A failed statement inside the rules, as a refusal (Busy stays transient).
inline Refusal SqlRefusal(const StoreStatus& status, Data::ERRORCODE otherwise = Data::ERRORCODE::DB_UPDATEFail) {
    return StoreRefusal(status.code(), otherwise);
}
template <class T>
Refusal SqlRefusal(const StoreResult<T>& result, Data::ERRORCODE otherwise = Data::ERRORCODE::DB_UPDATEFail) {
    return StoreRefusal(result.code(), otherwise);
}

template <class T>
Outcome<T> InPlayerTransaction(ServerContext& ctx, long long playerId, Data::PROTOCOLDATA kind,
                               const std::function<Outcome<T>(GameTx&)>& work) {
    std::optional<Outcome<T>> result;
    const long long now = ctx.clock.Now();
    const StoreStatus status = ctx.store.WithPlayer(playerId, [&](SqlSession& sql) {
        GameTx tx{sql, ctx, playerId, now, kind};
        result.emplace(work(tx));
        if (result->ok()) return StoreOk();
        // A refusal is not a store failure, but it must roll back: say so with a code the store passes
        // through untouched. A transient one (a deadlock or lock time-out inside the rules) stays Busy,
        // so that the store may run the whole transaction again, which is safe: nothing was applied.
        return StoreStatus::Fail(result->refusal().transient ? StoreCode::Busy : StoreCode::NotFound, "refused");
    });
    if (result && !result->ok()) return result->refusal();
    if (!status.ok()) return StoreRefusal(status.code());
    return std::move(*result);
}

}  // namespace server
