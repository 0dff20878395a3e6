// A plain-HTTP server on 127.0.0.1 (the patcher allows loopback http only when its settings say so) that
// answers "zipfile.txt" and, for anything else, sends the headers of a whole file but only half of its
// bytes and then nothing more, holding the connection open until it is stopped: a stalled transfer.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace patch_test {

// One thread accepts connections and hands each to a thread of its own, so a stalled client does
// not keep others from being answered. The threads share the two bodies, which do not change after
// construction, and an atomic stop flag that the destructor raises to end them all.
class StallingServer {
public:
    StallingServer(std::string list, std::string file) : list_(std::move(list)), file_(std::move(file)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Port 0 in the zeroed address lets the kernel choose a free port, and getsockname writes
        // it back. If a step fails, port() stays 0 and no thread starts.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~StallingServer() {
        stop_ = true;
        // The acceptor is joined first, so connections_ can no longer grow while its threads are
        // joined.
        if (acceptor_.joinable()) acceptor_.join();
        std::lock_guard lock(mutex_);
        for (auto& t : connections_) t.join();
        ::close(listener_);
    }
    int port() const { return port_; }
    int fileRequests() const { return fileRequests_; }

private:
    void Accept() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms limit brings the loop back to check stop_ even when nobody connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, client] { Serve(client); });
        }
    }
    void Serve(int client) {
        std::string request;
        char buffer[4096];
        // Reads until the blank line that ends the headers, since a request may arrive in several
        // pieces.
        while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const bool list = request.find("zipfile.txt") != std::string::npos;
        if (!list) ++fileRequests_;
        const std::string& body = list ? list_ : file_;
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                 "\r\nContent-Type: application/octet-stream\r\n\r\n";
        // The head promises the full size: for a 1000-byte file it announces 1000 and 500 follow,
        // so the client keeps waiting.
        const std::string sent = head + (list ? body : body.substr(0, body.size() / 2));
        (void)::send(client, sent.data(), sent.size(), MSG_NOSIGNAL);
        while (!list && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::close(client);
    }

    std::string list_, file_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> fileRequests_{0};
    std::thread acceptor_;
    // Guards connections_, which the acceptor fills and the destructor walks.
    std::mutex mutex_;
    std::vector<std::thread> connections_;
};

}  // namespace patch_test
