// A `rhythm-server serve` child process, for the load generator and the fault test: started with its
// own request log and standard-error file, optionally pinned to some cores, and known to be serving
// (its "serving https://HOST:PORT/" line read) when Start returns. Kill is the crash of a machine;
// Stop is the operator's SIGTERM.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "base/result.h"

namespace test {

struct ServerProcessOptions {
    std::string binary;  // path of rhythm-server
    std::string store;   // "sqlite:PATH" or "postgresql://…"
    std::string tlsDir;  // --dev-tls DIR: made by the first server, reused by the next
    std::string tables;  // --tables FILE, or empty
    std::string config;  // --config FILE, or empty
    std::string logFile;     // --log FILE (request lines)
    std::string stderrFile;  // the program's own messages
    int port = 0;            // 0 = a free port
    std::vector<int> cpus;   // cores to run on; empty = any
    int startSeconds = 20;   // how long to wait for the serving line
};

class ServerProcess {
public:
    static base::Result<std::unique_ptr<ServerProcess>> Start(const ServerProcessOptions& options);
    ~ServerProcess();  // stops a server that still runs
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    // The CA certificate clients trust.
    std::string caFile() const { return options_.tlsDir + "/ca.pem"; }
    const ServerProcessOptions& options() const { return options_; }

    // SIGKILL and reap: nothing of the server runs afterwards.
    void Kill();
    // SIGTERM, then SIGKILL when it has not ended within `seconds`. True when it ended by itself with 0.
    bool Stop(int seconds = 10);
    bool running() const { return pid_ > 0; }

private:
    explicit ServerProcess(ServerProcessOptions options) : options_(std::move(options)) {}
    ServerProcessOptions options_;
    pid_t pid_ = -1;
    int port_ = -1;
};

// The text of a file, or "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace test
