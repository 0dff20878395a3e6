// Zone offsets: fixed ones by arithmetic, the device's through localtime_r, which reads the zone
// rules the platform has (a POSIX TZ text needs no database at all).
#include "engine/text/time_zone.h"

#include <ctime>

namespace engine {

std::chrono::seconds TimeZone::OffsetAt(std::chrono::system_clock::time_point time) const {
    if (fixed_) return *fixed_;
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::chrono::seconds{0};
    return std::chrono::seconds{local.tm_gmtoff};
}

std::chrono::local_seconds TimeZone::ToLocal(std::chrono::system_clock::time_point time) const {
    const auto utc = std::chrono::floor<std::chrono::seconds>(time);
    return std::chrono::local_seconds{utc.time_since_epoch() + OffsetAt(time)};
}

std::chrono::sys_seconds TimeZone::ToUtc(std::chrono::local_seconds local) const {
    const std::chrono::sys_seconds asUtc{local.time_since_epoch()};
    if (fixed_) return asUtc - *fixed_;
    // No zone changes its offset twice within two days, so the offsets a day either side are the
    // only ones that can give this reading.
    const auto before = OffsetAt(asUtc - std::chrono::hours{24});
    const auto after = OffsetAt(asUtc + std::chrono::hours{24});
    for (const auto offset : {before, after})
        if (ToLocal(asUtc - offset) == local) return asUtc - offset;
    return asUtc - before;
}

}  // namespace engine
