/*
 * Passes log lines to the calling thread's own sink; without one, errors go to stderr and plain
 * lines are dropped.
 */
#include "chart/debug.h"

#include <cstdio>
#include <utility>

namespace Utility::Debug {
namespace {
thread_local Sink tSink;
}

void Log(std::string_view line) {
    if (tSink) tSink(line, false);
}

void LogError(std::string_view line) {
    if (tSink) {
        tSink(line, true);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

Sink SetSink(Sink sink) { return std::exchange(tSink, std::move(sink)); }

}  // namespace Utility::Debug
