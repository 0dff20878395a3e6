// Store address parsing.
#include "server/store/open_store.h"

#include "server/store/sqlite_store.h"

namespace server {

Expected<std::unique_ptr<Store>> OpenStore(const std::string& address) {
    if (address.rfind("sqlite:", 0) == 0) {
        const std::string path = address.substr(7);
        if (path.empty()) return Unexpected("--store sqlite: needs a file path (sqlite:PATH)");
        auto store = SqliteStore::Open(path);
        if (!store) return Unexpected(store.error());
        return std::unique_ptr<Store>(std::move(store.value()));
    }
    if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0)
        return Unexpected("--store: the PostgreSQL backend is not part of this build yet; use sqlite:PATH");
    return Unexpected("--store: unknown store address (expected sqlite:PATH)");
}

}  // namespace server
