// Merging and summarising load samples.
#include "load_recorder.h"

#include <algorithm>
#include <cmath>

namespace load {

// Samples are appended, not kept in time order, which is enough because Summarise sorts for
// itself. The other recorder must not be this one, as a vector cannot insert its own range.
void LoadRecorder::Merge(const LoadRecorder& other) {
    for (const auto& [name, samples] : other.loop) loop[name].insert(loop[name].end(), samples.begin(), samples.end());
    for (const auto& [name, samples] : other.setup) setup[name].insert(setup[name].end(), samples.begin(), samples.end());
    plays.insert(plays.end(), other.plays.begin(), other.plays.end());
    for (const auto& [name, count] : other.errors) errors[name] += count;
    connections += other.connections;
}

LatencySummary Summarise(const std::vector<LoadRecorder::Sample>& samples, double from) {
    std::vector<double> ms;
    for (const auto& sample : samples)
        if (sample.seconds >= from) ms.push_back(sample.ms);
    LatencySummary summary;
    summary.count = ms.size();
    // Leaves all figures at zero and keeps rank and back() from reading an empty list.
    if (ms.empty()) return summary;
    std::sort(ms.begin(), ms.end());
    // With 10 samples, p50 takes index 4 and p99 rounds 9.9 up to 10, giving index 9.
    auto rank = [&ms](double p) {
        const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(ms.size()))) - 1;
        return ms[std::min(index, ms.size() - 1)];
    };
    summary.p50 = rank(0.50);
    summary.p99 = rank(0.99);
    summary.max = ms.back();
    return summary;
}

}  // namespace load
