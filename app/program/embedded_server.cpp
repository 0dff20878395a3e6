// Starting and stopping the embedded game server.
#include "app/program/embedded_server.h"

#include <csignal>

namespace app {

engine::Result<std::unique_ptr<EmbeddedServer>> EmbeddedServer::Start(
    const std::filesystem::path& dataDir, const std::filesystem::path& contentDir, int cdnIndex,
    std::vector<std::pair<std::string, std::string>> config, std::string signInKey, std::filesystem::path tablesFile,
    const server::Clock* clock) {
    // A client that goes away mid-answer costs the server that connection, not the game its process.
    std::signal(SIGPIPE, SIG_IGN);
    if (tablesFile.empty()) tablesFile = contentDir / "server-tables.json";
    auto tables = server::LoadGameTables(tablesFile.string());
    if (!tables) return engine::Error{"embedded server: " + tables.error().message};

    std::unique_ptr<EmbeddedServer> self(new EmbeddedServer());
    self->log_.open(dataDir / "server.log", std::ios::app);
    if (!self->log_) return engine::Error{"embedded server: " + (dataDir / "server.log").string() + ": cannot be opened"};

    server::RuntimeOptions options;
    options.host = "127.0.0.1";
    options.port = 0;
    options.store = "sqlite:" + (dataDir / "server.db").string();
    options.contentDir = contentDir.string();
    options.devTlsDir = (dataDir / "tls").string();
    options.tables = std::move(tables.value());
    // One player on this machine: a few workers are plenty.
    options.settings.threads = 8;
    options.settings.google_signin_key = std::move(signInKey);
    options.log = &self->log_;
    options.clock = clock;
    // The content the client patches from is this build's folder.
    options.config.emplace_back("cdn_index", std::to_string(cdnIndex));
    for (auto& entry : config) options.config.push_back(std::move(entry));
    auto runtime = server::ServerRuntime::Start(std::move(options));
    if (!runtime) return engine::Error{"embedded server: " + runtime.error().message};
    self->runtime_ = std::move(runtime.value());
    return self;
}

EmbeddedServer::~EmbeddedServer() {
    if (runtime_) {
        runtime_->Stop();
        runtime_->Wait();
    }
}

}  // namespace app
