// The SQLite driver: one connection in WAL mode with synchronous=FULL, every write transaction begun
// with BEGIN IMMEDIATE (so it never fails half-way on a lock upgrade), a busy time-out so that other
// processes' writers are waited for, and calls serialised by a mutex (the server's thread pool shares
// the connection).
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "base/result.h"
#include "server/store/sql_driver.h"

struct sqlite3;

namespace server {

class SqliteDriver final : public SqlDriver {
public:
    // Opens (creating if needed) the database file and applies the pending migrations.
    static base::Result<std::unique_ptr<SqliteDriver>> Open(const std::string& path);
    ~SqliteDriver() override;

    StoreStatus Transact(TxMode mode, const std::function<StoreStatus(SqlConnection&)>& work) override;
    // BEGIN IMMEDIATE excludes every other writer, which is the player's lock and more.
    std::string_view PlayerLockSql() const override { return {}; }

private:
    explicit SqliteDriver(sqlite3* db);

    sqlite3* db_;
    std::unique_ptr<SqlConnection> connection_;
    std::mutex mutex_;
};

}  // namespace server
