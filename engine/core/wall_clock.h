// UTC and local wall-clock time. The system clock in normal runs; under virtual time a fixed start
// instant plus the virtual seconds, so runs are reproducible.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    // Local broken-down time of UtcNow() in the process's time zone.
    std::tm LocalNow() const;
    std::tm UtcNowTm() const;
    // Local minus UTC, in seconds, at the current instant.
    long LocalOffsetSeconds() const;
};

class SystemWallClock final : public WallClock {
public:
    std::chrono::system_clock::time_point UtcNow() const override { return std::chrono::system_clock::now(); }
};

class VirtualWallClock final : public WallClock {
public:
    VirtualWallClock(std::chrono::system_clock::time_point start, std::function<double()> seconds)
        : start_(start), seconds_(std::move(seconds)) {}
    std::chrono::system_clock::time_point UtcNow() const override;

private:
    std::chrono::system_clock::time_point start_;
    std::function<double()> seconds_;
};

}  // namespace engine
