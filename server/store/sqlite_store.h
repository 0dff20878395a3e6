// The SQLite backend (see sqlite_driver.h): the SQL store over one SQLite database file.
#pragma once

#include <memory>
#include <string>

#include "base/result.h"
#include "server/store/sql_store.h"
#include "server/store/sqlite_driver.h"

namespace server {

class SqliteStore final : public SqlStore {
public:
    // Opens (creating if needed) the database file and applies the pending migrations.
    static base::Result<std::unique_ptr<SqliteStore>> Open(const std::string& path) {
        auto driver = SqliteDriver::Open(path);
        if (!driver) return driver.error();
        return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(driver.value())));
    }

private:
    explicit SqliteStore(std::unique_ptr<SqliteDriver> driver) : SqlStore(std::move(driver)) {}
};

}  // namespace server
