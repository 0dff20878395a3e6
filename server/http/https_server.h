// The server's HTTPS front: one TLS listener carrying the game endpoints, the account service, push
// registration and the content files. Bind first (port 0 = any free port), then Run on a thread of
// the caller's choosing; Stop ends Run.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "server/http/request_log.h"
#include "server/service/server_context.h"
#include "server/tls/dev_tls.h"

namespace httplib {
class SSLServer;
}

namespace server {

class HttpsServer {
public:
    HttpsServer(ServerContext& ctx, const TlsFiles& tls, const std::string& contentDir, RequestLog& log);
    ~HttpsServer();

    // False when the certificate or key could not be loaded.
    bool valid() const;
    // The bound port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop; false when the listener failed.
    bool Run();
    // Also when Run is only about to start: the stop is not lost.
    void Stop();

private:
    std::unique_ptr<httplib::SSLServer> http_;
    std::atomic<bool> ran_{false};
};

}  // namespace server
