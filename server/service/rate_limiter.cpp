// Fixed-window failure counting.
#include "server/service/rate_limiter.h"

namespace server {

RateLimiter::Window& RateLimiter::Current(const std::string& key) {
    const long long now = clock_.Now();
    // Keep the map bounded: forget every expired window once it grows large.
    if (windows_.size() > 100000) std::erase_if(windows_, [&](const auto& kv) { return now - kv.second.start >= window_; });
    Window& w = windows_[key];
    if (now - w.start >= window_) w = Window{now, 0};
    return w;
}

bool RateLimiter::Blocked(const std::string& key) {
    std::lock_guard lock(mutex_);
    return Current(key).count >= limit_;
}

void RateLimiter::Record(const std::string& key) {
    std::lock_guard lock(mutex_);
    ++Current(key).count;
}

}  // namespace server
