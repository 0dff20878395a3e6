// Reading and summarising a --frame-times record.
#include "bench/stage/frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

namespace bench {

// One malformed line fails the whole load. Skipped comments and blank lines still count, so the
// number in the error matches the file.
engine::Result<FrameTimes> FrameTimes::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) return engine::Error{file + ": cannot be read"};
    FrameTimes out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        FrameTime f;
        // Fields are split at whitespace, so a scene name is a single word and further text on the
        // line is ignored.
        if (!(fields >> f.time >> f.update >> f.draw >> f.steps >> f.scene))
            return engine::Error{file + ":" + std::to_string(number) + ": expected time update_ms draw_ms steps scene"};
        out.frames_.push_back(std::move(f));
    }
    return out;
}

FrameTimes FrameTimes::OfScene(const std::string& scene) const {
    FrameTimes out;
    for (const auto& f : frames_)
        if (f.scene == scene) out.frames_.push_back(f);
    return out;
}

FrameTimes FrameTimes::Skip(size_t n) const {
    FrameTimes out;
    // When n reaches the frame count the result is empty; the test also keeps begin() + n within
    // the vector.
    if (n < frames_.size()) out.frames_.assign(frames_.begin() + static_cast<std::ptrdiff_t>(n), frames_.end());
    return out;
}

std::string FrameTimes::BusiestScene() const {
    std::map<std::string, int> counts;
    for (const auto& f : frames_) ++counts[f.scene];
    std::string best;
    int most = 0;
    // The map runs in name order and only a larger count replaces the best, so a tie goes to the
    // alphabetically first scene. No frames give an empty name.
    for (const auto& [scene, n] : counts)
        if (n > most) best = scene, most = n;
    return best;
}

// Takes its own copy because it sorts in place. No values give a Spread of zeros.
Spread FrameTimes::Of(std::vector<double> values) {
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    // Nearest rank: the smallest value with at least p of the frames at or below it.
    auto rank = [&](double p) {
        // With 10 values, p50 gives rank 5, index 4, while p95 gives ceil(9.5) = 10, index 9, the
        // maximum.
        const auto i = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
        return values[std::clamp<size_t>(i, 1, values.size()) - 1];
    };
    s.p50 = rank(0.50);
    s.p95 = rank(0.95);
    s.p99 = rank(0.99);
    s.max = values.back();
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    return s;
}

Spread FrameTimes::Update() const {
    std::vector<double> v;
    for (const auto& f : frames_) v.push_back(f.update);
    return Of(std::move(v));
}

Spread FrameTimes::Draw() const {
    std::vector<double> v;
    for (const auto& f : frames_) v.push_back(f.draw);
    return Of(std::move(v));
}

Spread FrameTimes::Total() const {
    std::vector<double> v;
    // Summed frame by frame before ranking, because the slowest update and the slowest draw may
    // fall in different frames.
    for (const auto& f : frames_) v.push_back(f.update + f.draw);
    return Of(std::move(v));
}

}  // namespace bench
