/*
 * Seeds a generator from the steady clock's count, with one entropy draw xored into its upper
 * half.
 */
#include "chart/chart_random.h"

#include <chrono>

namespace ZEBMobileStepDLL {

ChartRandom ChartRandom::FromClock() {
    std::random_device device;
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return ChartRandom(now ^ (static_cast<uint64_t>(device()) << 32));
}

}  // namespace ZEBMobileStepDLL
