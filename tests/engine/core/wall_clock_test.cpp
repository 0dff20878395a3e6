// The virtual wall clock moves with virtual seconds only, so runs that read the date repeat.
#include "engine/core/wall_clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WallClock, VirtualClockStartsAtItsInstantAndFollowsVirtualSeconds) {
    double seconds = 0;
    const auto start = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));  // 2026-01-01 UTC
    VirtualWallClock clock(start, [&] { return seconds; });
    EXPECT_EQ(clock.UtcNow(), start);
    seconds = 90061.5;  // 1 day, 1 h, 1 min, 1.5 s
    const std::tm utc = clock.UtcNowTm();
    EXPECT_EQ(utc.tm_year, 126);
    EXPECT_EQ(utc.tm_yday, 1);
    EXPECT_EQ(utc.tm_hour, 1);
    EXPECT_EQ(utc.tm_min, 1);
    EXPECT_EQ(utc.tm_sec, 1);
    EXPECT_EQ(clock.LocalNow().tm_gmtoff, clock.LocalOffsetSeconds());
}

}  // namespace
}  // namespace engine
