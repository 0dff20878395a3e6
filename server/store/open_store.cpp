// Store address parsing.
#include "server/store/open_store.h"

#include "server/store/postgres_store.h"
#include "server/store/sqlite_store.h"
#include "server/store/store_address.h"

namespace server {

// Picks the backend by the address prefix, opens it and hands it back as a plain Store, passing a
// backend's own error on unchanged; an address of neither form is refused before anything is
// opened.
base::Result<std::unique_ptr<Store>> OpenStore(const std::string& address, int poolSize) {
    if (address.rfind("sqlite:", 0) == 0) {
        const std::string path = address.substr(7);
        if (path.empty()) return base::Error{"--store sqlite: needs a file path (sqlite:PATH)"};
        auto store = SqliteStore::Open(path);
        if (!store) return store.error();
        return std::unique_ptr<Store>(std::move(store.value()));
    }
    if (IsPostgresAddress(address)) {
        auto parsed = ParsePostgresAddress(address);
        if (!parsed) return parsed.error();
        PostgresOptions options;
        // A pool size in the address wins over the caller's: "pool=4" with the default of 16 gives
        // at most 4 connections.
        options.poolSize = parsed.value().poolSize.value_or(poolSize);
        auto store = PostgresStore::Open(parsed.value().conninfo, options);
        if (!store) return store.error();
        return std::unique_ptr<Store>(std::move(store.value()));
    }
    return base::Error{"--store: unknown store address (expected sqlite:PATH or postgresql://…)"};
}

}  // namespace server
