// Binning and the mean and spread of the taps' timing errors.
#include "stage/timing_errors.h"

#include <algorithm>
#include <cmath>

namespace stage {

int TimingErrors::BinOf(float ms) {
    if (!std::isfinite(ms)) return ms > 0 ? kBins - 1 : 0;  // NaN goes to the early end, like -inf
    const double index = std::floor((static_cast<double>(ms) + kRangeMs + kBinMs / 2.0) / kBinMs);
    return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(kBins - 1)));
}

void TimingErrorCounter::Add(float ms) {
    if (!std::isfinite(ms)) return;  // no judged tap has one; a bad value must not spoil the mean
    ++count_;
    sum_ += ms;
    sumSquares_ += static_cast<double>(ms) * ms;
    ++bins_[static_cast<size_t>(TimingErrors::BinOf(ms))];
}

TimingErrors TimingErrorCounter::Result() const {
    TimingErrors r;
    r.count = count_;
    r.bins = bins_;
    if (count_ == 0) return r;
    const double mean = sum_ / count_;
    // Rounding can take the difference a hair below zero when every error is the same.
    const double variance = std::max(0.0, sumSquares_ / count_ - mean * mean);
    r.mean = static_cast<float>(mean);
    r.spread = static_cast<float>(std::sqrt(variance));
    return r;
}

}  // namespace stage
