// Runs jobs 0 … count-1 on as many threads as the machine offers (renders and drawings are independent
// of one another). A thread the system refuses only means fewer jobs at once; this thread always works
// too, so every job runs.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace rhythm_content {

template <class Job>
void RunJobs(std::size_t count, const Job& job) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) job(i);
    };
    const std::size_t threads = std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (std::size_t i = 1; i < threads; ++i) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (auto& worker : workers) worker.join();
}

}  // namespace rhythm_content
