// What a transfer loop saw: latencies per endpoint (sign-in steps apart from the play loop), failures
// by kind, and the completion times of the plays, so that the sustained rate can be taken over any
// window. One recorder per loop thread; they are merged at the end.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace load {

using Clock = std::chrono::steady_clock;

struct LoadRecorder {
    struct Sample {
        double seconds;  // completion, from the start of the run
        double ms;       // from sending to the whole answer
    };
    std::map<std::string, std::vector<Sample>> loop;   // by endpoint
    std::map<std::string, std::vector<Sample>> setup;  // sign-up and nickname
    std::vector<double> plays;                         // completions of successful PLAY_ENDs
    // "error_N" for an ERROR envelope with code N, "http_S" for another status, "transport_C" for a
    // libcurl failure, "unreadable" for a 200 whose body is no envelope.
    std::map<std::string, long long> errors;
    // New connections (each a TCP and TLS handshake) the requests needed.
    long long connections = 0;

    void Merge(const LoadRecorder& other);
};

struct LatencySummary {
    std::size_t count = 0;
    double p50 = 0, p99 = 0, max = 0;
};

// Nearest-rank percentiles of the samples completed at or after `from` seconds.
LatencySummary Summarise(const std::vector<LoadRecorder::Sample>& samples, double from = 0);

}  // namespace load
