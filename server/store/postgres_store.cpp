// Opening the PostgreSQL store.
#include "server/store/postgres_store.h"

#include "server/store/store_address.h"

namespace server {

// Hands the driver the real connection string for connecting and its ShownAddress form for
// messages, then wraps the opened, migrated driver as a store.
base::Result<std::unique_ptr<PostgresStore>> PostgresStore::Open(const std::string& conninfo, PostgresOptions options) {
    auto driver = PostgresDriver::Open(conninfo, ShownAddress(conninfo), options);
    if (!driver) return driver.error();
    return std::unique_ptr<PostgresStore>(new PostgresStore(std::move(driver.value())));
}

}  // namespace server
