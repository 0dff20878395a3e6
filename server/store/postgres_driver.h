// The PostgreSQL driver: a pool of libpq connections shared by the server's worker threads (each
// unit of work holds one connection for its run), write transactions under READ COMMITTED with the
// player's row locked FOR UPDATE first, and Busy transactions (deadlock, serialisation failure, lock
// time-out) retried a few times before the failure is returned. Several server processes may share
// the database: migrations are serialised by an advisory lock.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/result.h"
#include "server/store/postgres_connection.h"
#include "server/store/sql_driver.h"

namespace server {

struct PostgresOptions {
    int poolSize = 16;  // connections at most, opened when first needed
    bool cacheStatements = true;  // prepare each statement once per connection
    int busyAttempts = 3;  // runs of a unit of work that keeps failing as Busy
};

class PostgresDriver final : public SqlDriver {
public:
    // Connects (`conninfo` is a libpq URI or key=value string) and applies the pending migrations.
    // `shown` is how messages name the database: the address without its password.
    static base::Result<std::unique_ptr<PostgresDriver>> Open(const std::string& conninfo, const std::string& shown,
                                                          PostgresOptions options);

    StoreStatus Transact(TxMode mode, const std::function<StoreStatus(SqlConnection&)>& work) override;
    std::string_view PlayerLockSql() const override { return "SELECT id FROM player WHERE id = $1 FOR UPDATE"; }

private:
    PostgresDriver(std::string conninfo, PostgresOptions options) : conninfo_(std::move(conninfo)), options_(options) {}
    StoreResult<std::unique_ptr<PgConnection>> Acquire();
    void Release(std::unique_ptr<PgConnection> connection);
    StoreStatus Once(TxMode mode, PgConnection& c, const std::function<StoreStatus(SqlConnection&)>& work);

    std::string conninfo_;
    PostgresOptions options_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::vector<std::unique_ptr<PgConnection>> idle_;
    int open_ = 0;  // idle and lent
};

}  // namespace server
