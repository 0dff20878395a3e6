// The server's one clock (UTC, Unix seconds). Tests use a clock they can set.
#pragma once

#include <atomic>
#include <chrono>

namespace server {

class Clock {
public:
    virtual ~Clock() = default;
    virtual long long Now() const = 0;
};

class SystemClock final : public Clock {
public:
    long long Now() const override {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(long long now) : now_(now) {}
    long long Now() const override { return now_.load(); }
    void Set(long long now) { now_ = now; }
    void Advance(long long seconds) { now_ += seconds; }

private:
    std::atomic<long long> now_;
};

}  // namespace server
