// Stderr sink and level filter of the engine log.
#include "engine/core/log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {

// Drops messages below a minimum level, then passes the rest to the installed sink or, when that
// is empty, prints them to stderr. Sink and level are function-local statics, built on first use,
// so logging also works during other files' static initialisation.
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
LogLevel& MinLevel() {
    static LogLevel level = LogLevel::kInfo;
    return level;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::kDebug: return "debug";
        case LogLevel::kInfo: return "info";
        case LogLevel::kWarning: return "warning";
        case LogLevel::kError: return "error";
    }
    return "?";
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
    if (level < MinLevel()) return;
    if (Sink()) {
        Sink()(level, message);
        return;
    }
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }
void SetLogLevel(LogLevel level) { MinLevel() = level; }

}  // namespace engine
