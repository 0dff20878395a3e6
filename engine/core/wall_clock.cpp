// Broken-down wall-clock times (C++20 time zones are not in GCC 12's library; the C functions are).
#include "engine/core/wall_clock.h"

namespace engine {

std::tm WallClock::LocalNow() const {
    const std::time_t t = std::chrono::system_clock::to_time_t(UtcNow());
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::tm WallClock::UtcNowTm() const {
    const std::time_t t = std::chrono::system_clock::to_time_t(UtcNow());
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

long WallClock::LocalOffsetSeconds() const {
    const std::tm local = LocalNow();
    return local.tm_gmtoff;
}

std::chrono::system_clock::time_point VirtualWallClock::UtcNow() const {
    const auto offset = std::chrono::duration<double>(seconds_ ? seconds_() : 0.0);
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(offset);
}

}  // namespace engine
