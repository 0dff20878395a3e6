// A cpp-httplib HTTPS (or plain HTTP) server on 127.0.0.1 at a free port, run on its own thread for the
// length of a test. Handlers that hold a transfer open wait on `release` (bounded), which the
// destructor sets so the server always stops.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

namespace test {

class HttpsTestServer {
public:
    // HTTPS with the given certificate files, or plain HTTP when both are empty.
    HttpsTestServer(const std::string& certFile, const std::string& keyFile) {
        if (certFile.empty()) server_ = std::make_unique<httplib::Server>();
        else server_ = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    }
    ~HttpsTestServer() {
        Release();
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    httplib::Server& routes() { return *server_; }

    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int port() const { return port_; }
    std::string Url(const std::string& path, const std::string& scheme = "https", const std::string& host = "127.0.0.1") const {
        return scheme + "://" + host + ":" + std::to_string(port_) + path;
    }

    // Holds a handler until released or until `limit` passes.
    void HoldUntilReleased(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        std::unique_lock lock(mutex_);
        released_cv_.wait_for(lock, limit, [this] { return released_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        released_cv_.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_cv_;
    bool released_ = false;
};

}  // namespace test
