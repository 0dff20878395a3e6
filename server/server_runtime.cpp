// Assembles store, service state, log and HTTPS listener, and runs the listener on a thread.
#include "server/server_runtime.h"

#include <algorithm>
#include <iostream>
#include <thread>

#include "server/http/https_server.h"
#include "server/store/open_store.h"

namespace server {

struct ServerRuntime::Parts {
    SystemClock systemClock;
    std::unique_ptr<Store> store;
    std::unique_ptr<ServerContext> ctx;
    std::unique_ptr<RequestLog> log;
    std::unique_ptr<HttpsServer> https;
    TlsFiles tls;
    int port = -1;
    std::thread thread;
};

base::Result<std::unique_ptr<ServerRuntime>> ServerRuntime::Start(RuntimeOptions options) {
    auto parts = std::make_unique<Parts>();
    const Clock& clock = options.clock ? *options.clock : parts->systemClock;
    if (!options.devTlsDir.empty()) {
        auto made = EnsureDevTls(options.devTlsDir);
        if (!made) return made.error();
        options.tls = made.value();
    }
    if (options.tls.certificate.empty() || options.tls.privateKey.empty())
        return base::Error{"no TLS certificate and key (HTTPS only)"};
    parts->tls = options.tls;
    // Most worker threads wait for a kept-alive client, not for the store; 32 connections per process
    // keep several servers inside PostgreSQL's default 100 (a fuller pool makes a request wait).
    auto store = OpenStore(options.store, std::min(options.settings.threads, 32));
    if (!store) return store.error();
    parts->store = std::move(store.value());
    for (const auto& [key, value] : options.config)
        if (!parts->store->SetConfig(key, value).ok()) return base::Error{"cannot store the setting " + key};
    const bool defaultBase = options.settings.public_base_url.empty();
    auto ctx = MakeServerContext(std::move(options.settings), *parts->store, clock, std::move(options.tables));
    if (!ctx) return ctx.error();
    parts->ctx = std::move(ctx.value());
    parts->log = std::make_unique<RequestLog>(options.log ? *options.log : std::cerr, clock);
    parts->https = std::make_unique<HttpsServer>(*parts->ctx, parts->tls, options.contentDir, *parts->log);
    if (!parts->https->valid()) return base::Error{"cannot load the TLS certificate or key"};
    parts->port = parts->https->Bind(options.host, options.port);
    if (parts->port < 0) return base::Error{"cannot listen on " + options.host + ":" + std::to_string(options.port)};
    if (defaultBase) parts->ctx->settings.public_base_url = "https://" + options.host + ":" + std::to_string(parts->port) + "/";
    HttpsServer* https = parts->https.get();
    parts->thread = std::thread([https] { https->Run(); });
    return std::unique_ptr<ServerRuntime>(new ServerRuntime(std::move(parts)));
}

ServerRuntime::ServerRuntime(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

ServerRuntime::~ServerRuntime() {
    Stop();
    Wait();
}

int ServerRuntime::port() const { return parts_->port; }
const std::string& ServerRuntime::baseUrl() const { return parts_->ctx->settings.public_base_url; }
const TlsFiles& ServerRuntime::tls() const { return parts_->tls; }
void ServerRuntime::Stop() { parts_->https->Stop(); }

void ServerRuntime::Wait() {
    // After a join the thread is no longer joinable, so a later Wait, such as the destructor's,
    // returns at once.
    if (parts_->thread.joinable()) parts_->thread.join();
}

}  // namespace server
