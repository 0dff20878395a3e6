// The timing errors of a play's judged taps: how many, their mean and spread, and a histogram of 5 ms
// bins from -150 to +150 ms (errors beyond fall into the end bins). Errors are tap time minus line time
// in ms: positive is late. The stage keeps them for the result screen; the server never sees them.
#pragma once

#include <array>

namespace stage {

struct TimingErrors {
    static constexpr int kBinMs = 5;
    static constexpr int kRangeMs = 150;
    static constexpr int kBins = 2 * kRangeMs / kBinMs + 1;  // 61: a bin centred on every 5 ms step

    int count = 0;
    float mean = 0;    // ms
    float spread = 0;  // standard deviation in ms (of the whole population of taps)
    std::array<int, kBins> bins{};

    // The bin of an error: centred on multiples of 5 ms, ±2.5 ms wide (the upper edge goes up).
    static int BinOf(float ms);
    // The error at the centre of a bin.
    static int CentreOf(int bin) { return bin * kBinMs - kRangeMs; }
};

// Adds errors up as the taps are judged.
class TimingErrorCounter {
public:
    void Add(float ms);
    void Clear() { *this = TimingErrorCounter{}; }
    TimingErrors Result() const;

private:
    int count_ = 0;
    double sum_ = 0, sumSquares_ = 0;
    std::array<int, TimingErrors::kBins> bins_{};
};

}  // namespace stage
