// A whole rhythm-server on a thread of its own: what `rhythm-server serve` runs, and what the game
// embeds when no remote server is configured (an SQLite store in its data folder, dev TLS, the built
// content). Start binds first, so the port is known (and connectable) when Start returns.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "server/config/game_tables.h"
#include "server/config/settings.h"
#include "server/service/clock.h"
#include "base/result.h"
#include "server/tls/dev_tls.h"

namespace server {

struct RuntimeOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0 = any free port
    std::string store;  // "sqlite:PATH" or "postgresql://…" (see store/open_store.h)
    std::string contentDir;  // may be empty
    TlsFiles tls;  // or, when devTlsDir is set, made there
    std::string devTlsDir;
    Settings settings;
    GameTables tables;
    std::ostream* log = nullptr;  // request lines; null = standard error
    // Configuration values written to the store before serving (version, cdn_index, maintenance, …):
    // what an operator would set with `rhythm-server admin`, for a server the game embeds.
    std::vector<std::pair<std::string, std::string>> config;
    // The clock the server reads (it must outlive the server); null = the system's. Tests set a day.
    const Clock* clock = nullptr;
};

class ServerRuntime {
public:
    static base::Result<std::unique_ptr<ServerRuntime>> Start(RuntimeOptions options);
    ~ServerRuntime();  // stops and joins

    int port() const;
    // The base address of the game server ("https://HOST:PORT/").
    const std::string& baseUrl() const;
    const TlsFiles& tls() const;
    // Ends serving; safe to call more than once and from any thread.
    void Stop();
    // Blocks until serving ended (after Stop, or when the listener failed).
    void Wait();

    struct Parts;

private:
    explicit ServerRuntime(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

}  // namespace server
