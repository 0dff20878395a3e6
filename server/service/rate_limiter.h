// Counts failures per key (an IP, an account) in a fixed window; a key at its limit is refused until
// its window ends. In memory and per process: enough to slow guessing on one machine.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "server/service/clock.h"

namespace server {

class RateLimiter {
public:
    RateLimiter(const Clock& clock, int limit, int windowSeconds) : clock_(clock), limit_(limit), window_(windowSeconds) {}

    bool Blocked(const std::string& key);
    void Record(const std::string& key);

private:
    struct Window {
        long long start = 0;
        int count = 0;
    };
    Window& Current(const std::string& key);

    const Clock& clock_;
    int limit_;
    int window_;
    std::mutex mutex_;
    std::map<std::string, Window> windows_;
};

}  // namespace server
