// The chart engine's one pseudo-random generator: seedable, so that tests and replays repeat.
#pragma once

#include <cstdint>
#include <random>

namespace ZEBMobileStepDLL {

class ChartRandom {
public:
    explicit ChartRandom(uint64_t seed) : mEngine(seed) {}
    // A generator seeded from the clock and the system's entropy source, for real plays.
    static ChartRandom FromClock();

    // A uniformly drawn non-negative 31-bit integer.
    int32_t Next() { return static_cast<int32_t>(mEngine() >> 33); }

private:
    std::mt19937_64 mEngine;
};

}  // namespace ZEBMobileStepDLL
