// HTTPS listener set-up on cpp-httplib.
#include "server/http/https_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

#include "server/http/routes.h"

namespace server {
namespace {

// The library listens with a backlog of 5: a burst of new connections (a game's sign-in opens several
// at once; many players come back together after maintenance) overflows it, and every refused SYN
// is retried by the client's kernel only after a second. The listening socket is the library's
// protected member; this gives it the system's backlog once bound.
class Listener final : public httplib::SSLServer {
public:
    using httplib::SSLServer::SSLServer;
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

}  // namespace

HttpsServer::HttpsServer(ServerContext& ctx, const TlsFiles& tls, const std::string& contentDir, RequestLog& log)
    : http_(std::make_unique<Listener>(tls.certificate.c_str(), tls.privateKey.c_str())) {
    const int threads = ctx.settings.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    const time_t timeout = ctx.settings.request_timeout_seconds;
    http_->set_read_timeout(timeout, 0);
    http_->set_write_timeout(timeout, 0);
    http_->set_keep_alive_timeout(5);
    // The library's default closes a connection after 5 requests, so a playing client pays a new TCP
    // and TLS handshake every few requests; under load that halved the plays a server ends per second.
    http_->set_keep_alive_max_count(1000);
    // An answer goes out as two TLS records (head, then body); with Nagle's algorithm the second waits
    // for the client's delayed acknowledgement of the first, some 40 ms on every request.
    http_->set_tcp_nodelay(true);
    // Bodies between the game's limit and this one are read and answered with an ERROR envelope;
    // only far larger ones are cut off by the transport.
    http_->set_payload_max_length(1024 * 1024);
    // The library's default also sets SO_REUSEPORT, which lets a second server (or another program of
    // the same user) bind the same port and silently take part of the traffic. Keep only SO_REUSEADDR,
    // so a restart can rebind at once but a port in use is an error.
    http_->set_socket_options([](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    AddGameRoutes(*http_, ctx, log);
    AddAccountRoutes(*http_, ctx, log);
    AddPushRoutes(*http_, ctx, log);
    AddContentRoutes(*http_, contentDir, log);
}

HttpsServer::~HttpsServer() = default;

bool HttpsServer::valid() const { return http_->is_valid(); }

int HttpsServer::Bind(const std::string& host, int port) {
    const int bound = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    if (bound > 0) static_cast<Listener&>(*http_).WidenBacklog();
    return bound;
}

bool HttpsServer::Run() {
    const bool ok = http_->listen_after_bind();
    ran_ = true;
    return ok;
}

void HttpsServer::Stop() {
    // httplib ignores a stop that comes before it is listening; wait for that briefly.
    for (int i = 0; i < 2000 && !http_->is_running() && !ran_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_->stop();
}

}  // namespace server
