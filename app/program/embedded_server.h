// The game server the client starts for itself when no remote one is configured: rhythm-server's
// runtime on its own thread, on 127.0.0.1 at a free port, with an SQLite store and development TLS in
// the data folder and the built content's tables. The client talks to it over HTTPS like to any other.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/result.h"
#include "server/server_runtime.h"

namespace app {

class EmbeddedServer {
public:
    // `dataDir` holds server.db, server.log and tls/; `contentDir` is the built content (its
    // server-tables.json gives the tables), hosted as the content server with `cdnIndex` as its
    // current folder; `config` holds further settings of the server (version, maintenance, …);
    // `signInKey` is the key the desktop sign-in stand-in signs its id tokens with; `tablesFile`, when
    // given, holds the tables instead of the content's; `clock`, when given (it must outlive the
    // server), is the server's clock instead of the system's.
    static engine::Result<std::unique_ptr<EmbeddedServer>> Start(
        const std::filesystem::path& dataDir, const std::filesystem::path& contentDir, int cdnIndex,
        std::vector<std::pair<std::string, std::string>> config = {}, std::string signInKey = "",
        std::filesystem::path tablesFile = {}, const server::Clock* clock = nullptr);
    ~EmbeddedServer();

    const std::string& baseUrl() const { return runtime_->baseUrl(); }
    // The CA certificate the client must trust for this server.
    const std::string& caFile() const { return runtime_->tls().caCertificate; }
    // Stops serving (as a server that went down would); the game's requests then fail.
    void Stop() { runtime_->Stop(); }

private:
    EmbeddedServer() = default;
    std::ofstream log_;
    std::unique_ptr<server::ServerRuntime> runtime_;
};

}  // namespace app
