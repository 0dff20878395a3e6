// The PostgreSQL backend (see postgres_driver.h): the SQL store over a pool of libpq connections.
#pragma once

#include <memory>
#include <string>

#include "base/result.h"
#include "server/store/postgres_driver.h"
#include "server/store/sql_store.h"

namespace server {

class PostgresStore final : public SqlStore {
public:
    // Connects to the database `conninfo` names and applies the pending migrations. Messages name the
    // database without its password.
    static base::Result<std::unique_ptr<PostgresStore>> Open(const std::string& conninfo, PostgresOptions options = {});

private:
    explicit PostgresStore(std::unique_ptr<PostgresDriver> driver) : SqlStore(std::move(driver)) {}
};

}  // namespace server
