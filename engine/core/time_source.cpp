// std::chrono's steady clock as the loop's real-time source.
#include "engine/core/time_source.h"

#include <chrono>
#include <thread>

namespace engine {

double SteadyTimeSource::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyTimeSource::SleepFor(double seconds) {
    if (seconds <= 0) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine
